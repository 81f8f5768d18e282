/*
 * Checks the dependency injection container: how bindings are found, how constructors are filled,
 * and in what order objects are made, called and freed. Small classes write their creation,
 * lifecycle calls and destruction to one global journal, which the Journal tests compare with an
 * exact sequence. A container is used in a fixed order: bind, then Initialize, then resolve and
 * tick, then dispose. Boost.Describe base lists tell the container which interfaces a class
 * offers. Containers can be nested, with a child falling back on its parent.
 */
#include "engine/di/Container.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Container;
using engine::ResolveError;

// A journal the test classes write to, so order can be checked.
std::vector<std::string> journal;

// The journal is global and classes such as Events also write to it from tests outside this
// fixture, so it has to be emptied before a test compares its whole content.
struct Journal : ::testing::Test {
    void SetUp() override { journal.clear(); }
};

class IEvents {
public:
    virtual ~IEvents() = default;
    virtual int Value() const = 0;
};
class IService {
public:
    virtual ~IService() = default;
    virtual IEvents& Events() = 0;
};

class Events final : public IEvents {
public:
    Events() { journal.push_back("make Events"); }
    ~Events() override { journal.push_back("free Events"); }
    int Value() const override { return 7; }
    // The base list is what Interfaces() goes by: it is how a binding of Events comes to be found
    // as IEvents.
    BOOST_DESCRIBE_CLASS(Events, (IEvents), (), (), ())
};

// Its constructor parameter is its dependency: resolving a Service first requires something bound
// as IEvents. The reference is kept without ownership, so the events object has to outlive the
// service, which freeing in reverse order of creation provides.
class Service final : public IService {
public:
    explicit Service(IEvents& events) : _events(events) { journal.push_back("make Service"); }
    ~Service() override { journal.push_back("free Service"); }
    IEvents& Events() override { return _events; }
    BOOST_DESCRIBE_CLASS(Service, (IService), (), (), ())

private:
    IEvents& _events;
};

// An interface that lists its own base brings it along.
class IPauseEvents {
public:
    virtual ~IPauseEvents() = default;
};
class IPauseService : public IPauseEvents {
public:
    BOOST_DESCRIBE_CLASS(IPauseService, (IPauseEvents), (), (), ())
};
// Lists its direct bases alone. IPauseEvents is reached through the description of IPauseService,
// and the first test checks that it resolves to the same object.
class PauseService final : public IPauseService, public engine::IDisposable {
public:
    void Dispose() override {}
    BOOST_DESCRIBE_CLASS(PauseService, (IPauseService, engine::IDisposable), (), (), ())
};

TEST_F(Journal, BindingVocabularyChoosesWhatATypeIsFoundUnder) {
    {
        Container container;
        container.Bind<PauseService>().Interfaces();
        container.Initialize();
        auto* service = &container.Resolve<IPauseService>();
        EXPECT_EQ(&container.Resolve<IPauseEvents>(), static_cast<IPauseEvents*>(service));
        // The two direct bases of PauseService are unrelated, so the expected pointer is found by
        // casting down to the class and up to the other base. The container must return a pointer
        // adjusted for the contract, not the address of the whole object reinterpreted.
        EXPECT_EQ(&container.Resolve<engine::IDisposable>(),
                  static_cast<engine::IDisposable*>(static_cast<PauseService*>(service)));
    }
    // One way of binding Events, with the contracts it should be found under afterwards. Naming no
    // contract has the same effect as Self(), and Under<IEvents>() leaves the class itself
    // unbound.
    struct Case {
        const char* binding;
        std::function<void(Container&)> bind;
        bool underInterface, underSelf;
    };
    const Case cases[] = {
        {"interfaces", [](Container& c) { c.Bind<Events>().Interfaces().AsSingle(); }, true, false},
        {"interfaces and self", [](Container& c) { c.Bind<Events>().InterfacesAndSelf().AsSingle(); }, true,
         true},
        {"self", [](Container& c) { c.Bind<Events>().Self().AsSingle(); }, false, true},
        {"no contract named", [](Container& c) { c.Bind<Events>(); }, false, true},
        {"under a base", [](Container& c) { c.Bind<Events>().Under<IEvents>(); }, true, false},
    };
    for (const auto& [binding, bind, underInterface, underSelf] : cases) {
        SCOPED_TRACE(binding);
        Container container;
        bind(container);
        container.Initialize();
        // TryResolve reports an unbound type as null, where Resolve would throw, so both outcomes
        // can be compared as plain booleans.
        EXPECT_EQ(container.TryResolve<IEvents>() != nullptr, underInterface);
        EXPECT_EQ(container.TryResolve<Events>() != nullptr, underSelf);
        if (underInterface && underSelf) {
            // Two contracts of one binding must lead to one shared object, not to an instance for
            // each contract.
            EXPECT_EQ(container.TryResolve<IEvents>(), container.TryResolve<Events>());
        }
    }
}

TEST_F(Journal, SinglesAreMadeAtFirstRequestOnceAndNonLazyOnesWhileBuilding) {
    Container container;
    // Bound before Events and dependent on it, yet absent from the journal after Initialize
    // because it is lazy. Events is NonLazy and is made there.
    container.Bind<Service>().InterfacesAndSelf().AsSingle();
    container.Bind<Events>().Interfaces().AsSingle().NonLazy();
    container.Initialize();
    EXPECT_EQ(journal, (std::vector<std::string>{"make Events"}));

    IService& first = container.Resolve<IService>();
    // Asking through the class after asking through the interface must not make a second Service;
    // the journal check below would show another "make Service".
    EXPECT_EQ(&first, &container.Resolve<Service>());
    EXPECT_EQ(first.Events().Value(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"make Events", "make Service"}));
}

// Constructor parameters of every kind the container fills.
struct Unlock {
    explicit Unlock(std::string name) : name(std::move(name)) {}
    std::string name;
};
class IListener {
public:
    virtual ~IListener() = default;
};
struct ListenerA final : IListener {
    BOOST_DESCRIBE_CLASS(ListenerA, (IListener), (), (), ())
};
struct ListenerB final : IListener {
    BOOST_DESCRIBE_CLASS(ListenerB, (IListener), (), (), ())
};
class IMissing {
public:
    virtual ~IMissing() = default;
};

// One parameter for each way the container fills a constructor. A reference must be bound, a
// pointer becomes null when nothing is, a vector collects all bindings of the interface, and Named
// picks one by identifier. The strings come from WithArguments, and Container& receives the
// resolving container itself.
struct Consumer {
    Consumer(IEvents& events, IMissing* missing, IEvents* present, std::vector<IListener*> listeners,
             engine::Named<Unlock, "cash"> cash, std::string unitId, std::string_view label,
             Container& container)
        : events(events),
          missing(missing),
          present(present),
          listeners(std::move(listeners)),
          cash(cash.Get()),
          unitId(std::move(unitId)),
          label(label),
          container(container) {}
    IEvents& events;
    IMissing* missing;
    IEvents* present;
    std::vector<IListener*> listeners;
    Unlock& cash;
    std::string unitId;
    // A copy of the string_view parameter, so the member does not depend on how long the viewed
    // argument lives.
    std::string label;
    Container& container;
};

TEST(Container, FillsConstructorsFromBindingsIdentifiersArgumentsAndEnclosingContainers) {
    Container parent;
    parent.Bind<ListenerA>().Interfaces();
    parent.Bind<Events>().Interfaces();
    parent.Initialize();

    // The child is given its parent at construction. Lookups that the child cannot answer continue
    // in the parent, which is how Consumer gets its IEvents.
    Container child(&parent);
    child.Bind<ListenerB>().Interfaces();
    child.Bind<Unlock>().WithId("cash").WithArguments("InstantCashAdUnlockConfig");
    child.Bind<Unlock>().WithId("gems").WithArguments("GemsUnlockConfig");
    // The two arguments go to the string parameters in order: the first to unitId, the second to
    // label. Their types need not match exactly, since a literal fills a std::string and a
    // std::string fills a std::string_view.
    child.Bind<Consumer>().Self().AsSingle().WithArguments("0123456789abcdef", std::string("label"));
    child.Initialize();

    auto& consumer = child.Resolve<Consumer>();
    // The same address as in the parent shows that the child borrows the parent's instance instead
    // of making its own.
    EXPECT_EQ(&consumer.events, &parent.Resolve<IEvents>());
    EXPECT_EQ(consumer.missing, nullptr);
    EXPECT_EQ(consumer.present, &parent.Resolve<IEvents>());
    ASSERT_EQ(consumer.listeners.size(), 2u);  // the nearest container's first
    EXPECT_NE(dynamic_cast<ListenerB*>(consumer.listeners[0]), nullptr);
    EXPECT_NE(dynamic_cast<ListenerA*>(consumer.listeners[1]), nullptr);
    EXPECT_EQ(consumer.cash.name, "InstantCashAdUnlockConfig");
    EXPECT_EQ(child.Resolve<Unlock>("gems").name, "GemsUnlockConfig");
    EXPECT_EQ(child.TryResolve<Unlock>(), nullptr);  // only under its identifier
    // Lookup goes from child to parent and not back, so the parent does not see the child's
    // bindings.
    EXPECT_EQ(parent.TryResolve<Unlock>("cash"), nullptr);
    EXPECT_EQ(consumer.unitId, "0123456789abcdef");
    EXPECT_EQ(consumer.label, "label");
    EXPECT_EQ(&consumer.container, &child);
}

TEST(Container, InstantiatesUnboundClassesWithArgumentsAndRejectsArgumentsNobodyTakes) {
    Container container;
    container.Bind<Events>().Interfaces();
    container.Initialize();

    // Not bound anywhere. Instantiate takes events from the container and the other two parameters
    // from the call, giving 7 * 3 = 21.
    struct Made {
        Made(IEvents& events, int count, const std::string& name)
            : value(events.Value() * count), name(name) {}
        int value;
        std::string name;
    };
    const auto made = container.Instantiate<Made>(3, "three");
    EXPECT_EQ(made->value, 21);
    EXPECT_EQ(made->name, "three");

    // The third argument, 4.5, fits no parameter left to fill, and that is an error rather than
    // being ignored.
    EXPECT_THROW(container.Instantiate<Made>(3, "three", 4.5), ResolveError);
    Container other;
    // The same rule for a bound class. Service takes only IEvents&, so the string is left over,
    // which is reported when the service is resolved; Initialize still succeeds.
    other.Bind<Service>().Self().WithArguments(std::string("not taken"));
    other.Bind<Events>().Interfaces();
    other.Initialize();
    try {
        other.Resolve<Service>();
        FAIL() << "an argument no parameter takes is a mistake";
    } catch (const ResolveError& error) {
        // The message names the type of the unused argument. The text looked for is the libstdc++
        // spelling of std::string, so this check is tied to that standard library.
        EXPECT_NE(std::string(error.what()).find("std::__cxx11::basic_string"), std::string::npos)
            << error.what();
    }
}

// A dependency cycle, and a class that needs something nothing binds.
struct CycleB;
// CycleA needs a CycleB and the other way round, so neither can be made first. The forward
// declaration above is enough because the constructors take references.
struct CycleA {
    explicit CycleA(CycleB&) {}
};
struct CycleB {
    explicit CycleB(CycleA&) {}
};
struct Needy {
    explicit Needy(IService& service) : service(service) {}
    IService& service;
};

// Error texts are compared in full, so their format is part of what is tested. The chain runs from
// the type first asked for to the one that failed, with the implementing class in brackets where
// it differs from the contract. In the missing case Needy asks for IService, Service provides it,
// and Service's constructor asks for the unbound IEvents. A request that fails at the top has no
// chain to print.
TEST(Container, MissingAndCircularBindingsNameTheChainThatAskedForThem) {
    struct Case {
        const char* problem;
        std::function<void(Container&)> bind;
        std::function<void(Container&)> resolve;
        std::string message;
    };
    const Case cases[] = {
        {"missing",
         [](Container& c) {
             c.Bind<Needy>();
             c.Bind<Service>().Interfaces();
         },
         [](Container& c) { c.Resolve<Needy>(); },
         "nothing binds (anonymous namespace)::IEvents; asked for along (anonymous namespace)::Needy -> "
         "(anonymous namespace)::IService[(anonymous namespace)::Service] -> (anonymous namespace)::IEvents"},
        {"circular",
         [](Container& c) {
             c.Bind<CycleA>();
             c.Bind<CycleB>();
         },
         [](Container& c) { c.Resolve<CycleA>(); },
         "circular dependency: (anonymous namespace)::CycleA -> (anonymous namespace)::CycleB -> "
         "(anonymous namespace)::CycleA"},
        {"missing at the top", [](Container&) {}, [](Container& c) { c.Resolve<IService>(); },
         "nothing binds (anonymous namespace)::IService"},
        {"ambiguous",
         [](Container& c) {
             c.Bind<ListenerA>().Interfaces();
             c.Bind<ListenerB>().Interfaces();
         },
         [](Container& c) { c.Resolve<IListener>(); },
         "(anonymous namespace)::IListener is bound 2 times in one container; give them identifiers"},
    };
    for (const auto& [problem, bind, resolve, message] : cases) {
        SCOPED_TRACE(problem);
        Container container;
        bind(container);
        // Outside the try block because it must succeed: the bindings are lazy, so a missing,
        // circular or ambiguous dependency shows up when something is resolved.
        container.Initialize();
        try {
            resolve(container);
            ADD_FAILURE() << "resolved";
        } catch (const ResolveError& error) {
            EXPECT_EQ(error.what(), message);
        }
        // A failed resolution leaves nothing half made: the next attempt fails the same way.
        EXPECT_THROW(resolve(container), ResolveError);
    }
}

// Lifecycle: each class writes its name and the call to the journal.
template <int N>
class Recorder final : public engine::IInitializable,
                       public engine::ITickable,
                       public engine::ILateTickable,
                       public engine::IDisposable {
public:
    // Different values of N make different types, so several recorders can be bound in one
    // container and told apart in the journal. Name() is static and depends on N alone, which
    // makes it usable in the constructor and destructor too.
    Recorder() { journal.push_back("make " + Name()); }
    ~Recorder() override { journal.push_back("free " + Name()); }
    void Initialize() override { journal.push_back("init " + Name()); }
    void Tick() override { journal.push_back("tick " + Name()); }
    void LateTick() override { journal.push_back("late " + Name()); }
    void Dispose() override { journal.push_back("dispose " + Name()); }
    static std::string Name() { return "R" + std::to_string(N); }
    BOOST_DESCRIBE_CLASS(Recorder,
                         (engine::IInitializable, engine::ITickable, engine::ILateTickable,
                          engine::IDisposable),
                         (), (), ())
};

// Creation follows binding order, while the lifecycle calls follow execution order. R3 has -15 and
// R1 has 1; R2 and R5 have no order set, fall between them, and keep their binding order. The
// result is R3, R2, R5, R1 in all three phases.
TEST_F(Journal, InitialiseAndTickRunInExecutionOrderThenBindingOrder) {
    Container container;
    container.Bind<Recorder<1>>().Interfaces();
    container.Bind<Recorder<2>>().InterfacesAndSelf();
    container.Bind<Recorder<3>>().Interfaces();
    container.Bind<Recorder<4>>().Self();  // self: no calls at all
    container.Bind<Recorder<5>>().Interfaces();
    container.SetExecutionOrder<Recorder<3>>(-15);
    container.SetExecutionOrder<Recorder<1>>(1);
    container.Initialize();
    container.Tick();
    container.LateTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"make R1", "make R2", "make R3", "make R5",  //
                                                 "init R3", "init R2", "init R5", "init R1",  //
                                                 "tick R3", "tick R2", "tick R5", "tick R1",  //
                                                 "late R3", "late R2", "late R5", "late R1"}));
    journal.clear();
    // Resolving R4 creates it, but it is bound as itself and not as ITickable, so the next Tick
    // still leaves it out.
    container.Resolve<Recorder<4>>();
    container.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"make R4", "tick R3", "tick R2", "tick R5", "tick R1"}));
}

// Exists to make a child object depend on a parent's Recorder<N>. It has no Dispose, so it appears
// in the journal when made and freed but not in the dispose phase.
template <int N>
struct Needs {
    explicit Needs(Recorder<N>&) { journal.push_back("make N" + std::to_string(N)); }
    ~Needs() { journal.push_back("free N" + std::to_string(N)); }
};

TEST_F(Journal, DisposingEndsChildrenFirstThenCallsDisposeAndFreesInReverseCreation) {
    // Held by pointer so that it can be destroyed while child is still in scope.
    auto parent = std::make_unique<Container>();
    parent->Bind<Recorder<1>>().InterfacesAndSelf();
    parent->Bind<Recorder<2>>().InterfacesAndSelf();
    parent->Initialize();
    Container child(parent.get());
    child.Bind<Needs<2>>();
    child.Bind<Recorder<3>>().InterfacesAndSelf();
    child.Initialize();
    // Makes N2 after R3, which Initialize has already created, so within the child N2 is freed
    // first.
    child.Resolve<Needs<2>>();
    journal.clear();

    parent->Dispose();
    // Within a container, the Dispose calls come before any object is freed, and both run in
    // reverse creation order. The child finishes both phases before the parent begins, so N2 is
    // gone before the R2 it was given.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose R3", "free N2", "free R3",  // the child, whole
                                                 "dispose R2", "dispose R1", "free R2", "free R1"}));
    EXPECT_TRUE(child.Disposed());
    // One call on a disposed container. TryResolve is included because it must throw here as well,
    // instead of returning null as it does for an unbound type.
    struct Probe {
        const char* what;
        std::function<void()> call;
    };
    for (auto& [what, call] : {Probe{"resolve", [&] { parent->Resolve<Recorder<1>>(); }},
                               Probe{"try resolve", [&] { parent->TryResolve<IService>(); }},
                               Probe{"resolve all", [&] { parent->ResolveAll<IService>(); }},
                               Probe{"child resolve", [&] { child.Resolve<Needs<2>>(); }},
                               Probe{"instantiate", [&] { child.Instantiate<Events>(); }}}) {
        SCOPED_TRACE(what);
        EXPECT_THROW(call(), ResolveError);
    }
    journal.clear();
    // Destroys the parent for good, after which ticking the disposed child must do nothing and
    // write nothing to the journal.
    parent.reset();  // the child outlives its parent safely
    child.Tick();
    EXPECT_TRUE(journal.empty());
}

// Ends the container that owns it from inside its own Tick, the hardest moment for the container,
// which is then still going through its tickables.
class SelfEnding final : public engine::ITickable {
public:
    explicit SelfEnding(Container& container) : _container(container) {}
    ~SelfEnding() override { journal.push_back("free SelfEnding"); }
    void Tick() override {
        _container.Dispose();
        journal.push_back("ticked after dispose");  // still alive here: freeing waits for the call
    }
    BOOST_DESCRIBE_CLASS(SelfEnding, (engine::ITickable), (), (), ())

private:
    Container& _container;
};

// Throws from Initialize to show how the container deals with a failing member: the exception is
// logged and does not leave Container::Initialize.
class Failing final : public engine::IInitializable {
public:
    void Initialize() override { throw std::runtime_error("no save"); }
    BOOST_DESCRIBE_CLASS(Failing, (engine::IInitializable), (), (), ())
};

TEST_F(Journal, ACallThatEndsItsContainerOrFailsLeavesTheRestSound) {
    Container container;
    container.Bind<Failing>().Interfaces();
    container.Bind<SelfEnding>().Interfaces();
    container.Bind<Recorder<1>>().Interfaces();
    // The counter is shared by the whole process, so the test compares with its value beforehand
    // rather than with a fixed number.
    const auto errors = engine::log::ErrorCount();
    container.Initialize();
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);  // logged, and the next one still initialised
    EXPECT_EQ(journal.back(), "init R1");
    journal.clear();
    container.Tick();
    // SelfEnding is bound before R1 and ticks first. Its Dispose call runs R1's Dispose at once,
    // but both objects are freed after Tick has returned, in reverse creation order. There is no
    // "tick R1", because the round stops once the container is disposed.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"dispose R1", "ticked after dispose", "free R1", "free SelfEnding"}));
}

struct Widget {
    int size;
};
// The dependency comes from the container at construction and the size from the caller at each
// Create, so Create(3) yields 3 * 7 = 21.
class WidgetFactory final : public engine::IFactory<Widget(int)> {
public:
    explicit WidgetFactory(IEvents& events) : _events(events) {}
    Widget Create(int size) override { return Widget{size * _events.Value()}; }
    BOOST_DESCRIBE_CLASS(WidgetFactory, (engine::IFactory<Widget(int)>), (), (), ())

private:
    IEvents& _events;
};

struct Config {
    // Defaults to 0, so reading 12 later shows that the value came from the resource loader.
    int speed = 0;
};

TEST(Container, BindsFactoriesGivenInstancesAndResources) {
    Container container;
    std::vector<std::string> loaded;
    // The loader receives a name and the wanted type and returns a type-erased pointer.
    // std::shared_ptr<void> keeps the deleter of the Config it was made from. A wrong type or name
    // is reported by throwing.
    container.SetResourceLoader(
        [&](std::string_view name, const std::type_info& type) -> std::shared_ptr<void> {
            loaded.push_back(std::string(name));
            if (type != typeid(Config) || name != "CampaignRailVehicleConfig")
                throw std::runtime_error("no such asset");
            return std::make_shared<Config>(Config{12});
        });
    Events given;
    container.Bind<Events>().Interfaces().FromInstance(given);
    container.BindFactory<Widget(int), WidgetFactory>().NonLazy();
    container.Bind<Config>().Self().FromResource("CampaignRailVehicleConfig");
    EXPECT_EQ(loaded, (std::vector<std::string>{"CampaignRailVehicleConfig"}));  // at install time
    container.Initialize();

    // FromInstance binds the object itself: the address is that of the local variable, not of a
    // copy.
    EXPECT_EQ(&container.Resolve<IEvents>(), &given);
    EXPECT_EQ(container.Resolve<engine::IFactory<Widget(int)>>().Create(3).size, 21);
    // BindFactory makes the one factory available both as its own class and as the IFactory
    // interface.
    EXPECT_EQ(&container.Resolve<WidgetFactory>(), &container.Resolve<engine::IFactory<Widget(int)>>());
    EXPECT_EQ(container.Resolve<Config>().speed, 12);

    Container child(&container);  // loads through its parent's loader
    child.Bind<Config>().WithId("again").FromResource("CampaignRailVehicleConfig");
    struct Wrapper {
        explicit Wrapper(Config& config) : config(config) {}
        Config& config;
    };
    // The loaded asset is a shared pointer, and passing it as an argument fills the Config&
    // parameter of Wrapper with the object it points to. The address check further down confirms
    // that no copy is made.
    const auto asset = child.Load<Config>("CampaignRailVehicleConfig");
    child.Bind<Wrapper>().WithId("InstantCashAdUnlockConfig").WithArguments(asset);
    // Binds by runtime type information rather than a template argument; the instance is still
    // found through the typed Resolve<Widget>().
    child.BindInstance(typeid(Widget), std::make_shared<Widget>(Widget{5}));
    // The loader's own exception passes through Bind unchanged, which is why this expects
    // std::runtime_error while the next line expects ResolveError.
    EXPECT_THROW(child.Bind<Config>().FromResource("Missing"), std::runtime_error);
    EXPECT_THROW(child.Initialize(), ResolveError);  // the failed binding is not made up some other way
    // The bindings that did succeed can still be resolved after Initialize has thrown.
    EXPECT_EQ(child.Resolve<Config>("again").speed, 12);
    EXPECT_EQ(&child.Resolve<Wrapper>("InstantCashAdUnlockConfig").config, asset.get());
    EXPECT_EQ(child.Resolve<Widget>().size, 5);
    // Has neither a loader nor a parent to borrow one from, so asking for a resource fails while
    // binding.
    Container lone;
    EXPECT_THROW(lone.Bind<Config>().FromResource("CampaignRailVehicleConfig"), ResolveError);
}

TEST(Container, RefusesBindingsAfterInstallingAndThingsItCannotMake) {
    Container container;
    container.Bind<IService>();  // abstract: the container cannot make it
    EXPECT_THROW(container.Initialize(), ResolveError);

    Container closed;
    // An empty container initialises without error. From then on it is closed, so both a new
    // binding and a second Initialize are refused.
    closed.Initialize();
    EXPECT_THROW(closed.Bind<Events>(), ResolveError);
    EXPECT_THROW(closed.Initialize(), ResolveError);
}

}  // namespace

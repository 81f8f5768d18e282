/*
 * Mirrors the enabled bodies and colliders of a scene in a Bullet dynamics world, steps it at the
 * fixed rate and tells components what touched. Registering only makes a record; `Prepare` later
 * compares each record with its component and builds or moves the Bullet objects that differ.
 * `Step` then runs in a strict order: prepare, simulate, copy poses back to the objects, compare
 * the contacts with the last step's, deliver the events. Queries and the body accessors prepare on
 * demand, so they also work between steps. Transform version numbers tell a pose written by
 * physics from one set by hand, and numeric ids give bodies, colliders and contact pairs a
 * repeatable order.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet takes x, y, z, w while glm's constructor takes w first, so the two quaternion conversions
// must not be written alike.
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
// Bullet multiplies motion along each axis by this factor: frozen (false, true, false) becomes (1,
// 0, 1), which stops movement along y.
btVector3 Factor(const glm::bvec3& frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

// A contact closer than this counts as touching; Bullet keeps points a little apart as well.
constexpr float TouchDistance = 0.005f;
// Caps the length of a ray so that its end point stays finite even when the caller asks for an
// infinite distance.
constexpr float LongestRay = 1.0e5f;

// Kept in a Bullet object's user index to say which state type its untyped user pointer leads to.
// Bullet's own default index is -1, so an object not set up here, such as an overlap probe,
// matches neither kind.
enum ObjectKind : int { StandaloneCollider = 1, Body = 2 };

}  // namespace

// The records own the Bullet shapes and objects, while Bullet and the lookup tables hold plain
// pointers to them. Whoever destroys a record must therefore take its object out of `dynamics`
// first.
struct PhysicsWorld::Impl {
    struct BodyState;

    // What a collider's shape is made from. `PrepareCollider` compares it with the one last built,
    // so any change of a field, however small, makes a new shape. The centre is part of it because
    // it decides where the shape sits in a body's compound.
    struct ShapeKey {
        Collider::Shape shape;
        glm::vec3 center{0.0f};
        glm::vec3 scale{1.0f};
        bool trigger = false;
        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    };

    // One registered collider. Either it has a Bullet object of its own, or its shape is a child
    // of its body's compound and `object` stays null.
    struct ColliderState {
        Collider* collider = nullptr;
        Handle<Collider> handle;
        // Taken at registration, so a collider that is disabled and enabled again comes back with
        // a new id and counts as a new party to contacts.
        std::uint64_t id = 0;
        BodyState* body = nullptr;  // the body it belongs to, if any
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // its own object: static colliders and triggers
        ShapeKey built;
        // Forces a build at the next `PrepareCollider`, even if the key is unchanged: for a new
        // collider, or one whose body has changed.
        bool fresh = true;
        // The transform version at which `object` was last placed; it is not used for a solid part
        // of a body.
        unsigned version = ~0u;
        // The scale in the world, which walks every parent, as of the transform's `scaleVersion`.
        glm::vec3 scale{1.0f};
        // Empty until the first `KeyOf`, and an empty optional differs from every version, so the
        // first call reads the scale.
        std::optional<unsigned> scaleVersion;
        // A trigger has its own object even under a body, because a compound can't mix solid and
        // sensing parts. The answer rests on `built`, so it holds for the shape last made and not
        // for a field changed since.
        bool Standalone() const { return !body || built.trigger; }
    };

    // The body settings last handed to Bullet. A difference in any of them, even drag alone,
    // rebuilds the whole Bullet body.
    struct BodyConfig {
        float mass = 1.0f;
        bool kinematic = false;
        bool gravity = true;
        float drag = 0.0f, angularDrag = 0.0f;
        glm::bvec3 freezePosition{false}, freezeRotation{false};
        friend bool operator==(const BodyConfig&, const BodyConfig&) = default;
    };

    // One registered body. `body` is declared after the motion state and the shapes it points at,
    // so it is destroyed before them.
    struct BodyState {
        Rigidbody* rigidbody = nullptr;
        std::uint64_t id = 0;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btEmptyShape> empty;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        // Holds the solid colliders alone. The pointers stay good because unregistering a collider
        // rebuilds its body at once.
        std::vector<ColliderState*> children;  // compound child i
        BodyConfig built;
        // Set when a collider joins, leaves or changes its shape, since the compound must then be
        // put together again.
        bool dirty = true;
        unsigned version = ~0u;
    };

    // Two touching colliders, `a` being the one with the lower id. Handles rather than pointers,
    // because a collider may be destroyed between the step that found the contact and the delivery
    // of its exit.
    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
        glm::vec3 point{0.0f}, normal{0.0f};  // normal from b towards a
    };

    // Stored once for both sides, from `a`'s point of view; `Deliver` flips the signs when it
    // tells `b`.
    struct Event {
        enum Kind { Enter, Exit } kind;
        Pair pair;
        glm::vec3 relativeVelocity{0.0f};  // a's minus b's
    };

    // Keeps pairs of objects that can never report anything, or whose layers do not meet, out of the
    // narrow phase.
    struct Filter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        // Setting this callback replaces Bullet's own group and mask test. Two kinematic bodies
        // pass here and are dropped later by `FindContactChanges`. That method also tests the
        // layers again, since Bullet doesn't drop a pair it already holds when this answer
        // changes.
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
            auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
            if (!impl->MovesWithBody(*first) && !impl->MovesWithBody(*second)) return false;
            return impl->LayersMeet(impl->LayerOf(*first), impl->LayerOf(*second));
        }
    };

    // Bullet sets aside room for 4,096 contacts and as many pair handlers up front, some 4 MiB a
    // world; a run here has a handful of pairs touching at once, and past the pools Bullet takes
    // what it needs from the heap, so the pools only decide where that memory comes from.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    explicit Impl(PhysicsWorld& owner) : owner(owner) {
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Lets Bullet leave the bounding boxes of inactive objects alone during a step, which is
        // why `PrepareCollider` refreshes the box itself after moving an object.
        dynamics.setForceUpdateAllAabbs(false);
        matrix.fill(AllLayers);
        layerNames[0] = "Default";
    }

    // The records are declared after `dynamics` and so are destroyed before it. Without this,
    // Bullet's world would go through pointers to dead objects in its own destructor.
    ~Impl() {
        for (auto& [_, state] : bodies)
            if (state->body) dynamics.removeRigidBody(state->body.get());
        for (auto& [_, state] : colliders)
            if (state->object) dynamics.removeCollisionObject(state->object.get());
    }

    PhysicsWorld& owner;
    Filter filter;
    // The order of these members matters: `dynamics` points at the four before it, so it must be
    // made last and destroyed first.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    // In the order they were registered, so that every run builds and steps the same way.
    std::map<std::uint64_t, std::unique_ptr<BodyState>> bodies;
    std::map<std::uint64_t, std::unique_ptr<ColliderState>> colliders;
    // Lookup by component address, without ownership. `Register` and `Unregister` keep these two
    // tables in step with the maps above.
    std::unordered_map<const Rigidbody*, BodyState*> bodyIndex;
    std::unordered_map<const Collider*, ColliderState*> colliderIndex;
    // Shapes that a body's compound may still point at until the body is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    // Shared by bodies and colliders and never reset, so an id is not used twice.
    std::uint64_t nextId = 1;
    // Set when a body or collider comes or goes; the next `Prepare` then works out again which
    // body each collider belongs to.
    bool structureChanged = true;
    // Starts at a frame number that no real frame reaches, so the first query prepares.
    std::uint64_t preparedFrame = ~std::uint64_t{0};

    // Row n holds the layers that layer n meets. `SetLayersCollide` writes both rows of a pair,
    // which keeps the table symmetric and lets `LayersMeet` read just one.
    std::array<LayerMask, LayerCount> matrix{};
    std::array<std::string, LayerCount> layerNames{};

    // The pairs found touching at the last step, keyed by lower id then higher id. Comparing them
    // with the next step's pairs gives the enter and exit events.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> touching;
    // Exits of colliders unregistered since the last step, waiting for the next step's delivery.
    std::vector<Event> pendingExits;

    // --- Looking things up -------------------------------------------------------------------------

    static ColliderState* StandaloneOf(const btCollisionObject& object) {
        // The kind is checked before the cast, since the pointer itself doesn't show which state
        // it leads to.
        return object.getUserIndex() == StandaloneCollider
                   ? static_cast<ColliderState*>(object.getUserPointer())
                   : nullptr;
    }
    static BodyState* BodyOf(const btCollisionObject& object) {
        return object.getUserIndex() == Body ? static_cast<BodyState*>(object.getUserPointer()) : nullptr;
    }
    /// The collider behind a Bullet object; `child` picks the part of a body's compound.
    static ColliderState* ColliderOf(const btCollisionObject& object, int child) {
        if (auto* state = StandaloneOf(object)) return state;
        if (auto* body = BodyOf(object)) {
            // A body without solid colliders has nothing to report. A part index out of range,
            // such as the -1 Bullet gives when it names no part, falls back to the first child: -1
            // with three children gives `children[0]`.
            if (body->children.empty()) return nullptr;
            if (child < 0 || child >= static_cast<int>(body->children.size())) child = 0;
            return body->children[static_cast<std::size_t>(child)];
        }
        return nullptr;
    }
    // True for a trigger carried by a body as well as for the body itself.
    bool MovesWithBody(const btCollisionObject& object) const {
        if (BodyOf(object)) return true;
        auto* state = StandaloneOf(object);
        return state && state->body;
    }
    // A body counts as a whole here, on the layer of its own object. The layers of the two
    // colliders that really touch are looked at once the contact is known.
    int LayerOf(const btCollisionObject& object) const {
        if (auto* state = StandaloneOf(object)) return state->collider->Owner().Layer();
        if (auto* body = BodyOf(object)) return body->rigidbody->Owner().Layer();
        return 0;
    }
    bool LayersMeet(int a, int b) const {
        // An object on a layer outside 0..31 meets everything. Queries treat it the other way
        // round: its mask is empty, so `Accepts` refuses it even for `AllLayers`.
        if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return true;
        return (matrix[static_cast<std::size_t>(a)] & MaskOf(b)) != 0;
    }
    static bool Accepts(const ColliderState& state, LayerMask mask, QueryTriggers triggers) {
        if (triggers == QueryTriggers::Ignore && state.built.trigger) return false;
        return (mask & MaskOf(state.collider->Owner().Layer())) != 0;
    }
    // A coarse first test on whole objects, which spares Bullet the exact one. Triggers are not
    // sorted out until `Accepts` sees the single collider.
    bool ProxyAccepted(const btBroadphaseProxy* proxy, LayerMask mask) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (BodyOf(*object)) return true;  // its parts are checked one by one
        auto* state = StandaloneOf(*object);
        return state && (mask & MaskOf(state->collider->Owner().Layer())) != 0;
    }

    // Climbs from the collider's own object towards the root and stops at the nearest one with a
    // `Rigidbody`. If that body isn't registered the search ends there, and the collider stands
    // alone instead of joining a body further up.
    BodyState* FindBodyFor(const Collider& collider) const {
        for (const GameObject* at = &collider.Owner(); at; at = at->Parent()) {
            for (auto* rigidbody : at->GetComponents<Rigidbody>()) {
                auto found = bodyIndex.find(rigidbody);
                if (found != bodyIndex.end()) return found->second;
            }
            if (at->GetComponent<Rigidbody>()) return nullptr;  // a disabled body still owns its colliders
        }
        return nullptr;
    }

    // --- Taking up changes from the scene ----------------------------------------------------------

    static ShapeKey KeyOf(ColliderState& state) {
        const Collider& collider = *state.collider;
        // The scale is worth caching because this runs for every collider at every `Prepare`, and
        // most transforms haven't changed.
        if (const unsigned version = collider.Transform().Version(); state.scaleVersion != version) {
            state.scale = collider.Transform().LossyScale();
            state.scaleVersion = version;
        }
        return {collider.Describe(), collider.center, state.scale, collider.isTrigger};
    }

    static std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
        // A mirrored object has a negative scale, but sizes must be positive. The sign still
        // counts in `WorldPose`, where it moves the centre to the other side.
        const glm::vec3 scale = glm::abs(key.scale);
        switch (key.shape.kind) {
            case Collider::ShapeKind::Box:
                // Bullet wants half sizes: a side of 2 at scale 3 gives 3. The floor of 0.001
                // keeps a flat or zero-sized box from losing all thickness.
                return std::make_unique<btBoxShape>(
                    ToBt(glm::max(key.shape.size * scale * 0.5f, glm::vec3(0.001f))));
            case Collider::ShapeKind::Sphere:
                // A sphere can't be stretched, so the largest scale wins: radius 0.5 at scale (1,
                // 2, 3) gives 1.5.
                return std::make_unique<btSphereShape>(
                    std::max(key.shape.radius * std::max({scale.x, scale.y, scale.z}), 0.001f));
            case Collider::ShapeKind::Capsule: {
                // The axis travels as a float in `size.z`. Clamping it, so that 7 becomes 2 and -1
                // becomes 0, also keeps `scale[axis]` in range.
                const int axis = std::clamp(static_cast<int>(key.shape.size.z), 0, 2);
                const float across = axis == 0   ? std::max(scale.y, scale.z)
                                     : axis == 1 ? std::max(scale.x, scale.z)
                                                 : std::max(scale.x, scale.y);
                const float radius = std::max(key.shape.size.x * across, 0.001f);
                const float height = key.shape.size.y * scale[axis];
                // Bullet's capsule height is the straight part between the centres of the round
                // ends. Radius 0.5 and height 2 along y at scale (1, 3, 2): the radius becomes 0.5
                // * 2 = 1, the height 2 * 3 = 6, the straight part 6 - 2 = 4. A capsule shorter
                // than its two ends gets 0 and is a sphere.
                const float straight = std::max(height - 2.0f * radius, 0.0f);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
                return std::make_unique<btCapsuleShape>(radius, straight);
            }
        }
        return nullptr;
    }

    /// Where a collider's shape is in the world.
    static btTransform WorldPose(const Collider& collider, const ShapeKey& key) {
        const auto& transform = collider.Transform();
        const glm::quat rotation = transform.Rotation();
        // The centre is scaled first, then turned, then moved. Centre (1, 0, 0) at scale (2, 1,
        // 1), turned 90 degrees about y, lies at (0, 0, -2) from the object.
        const glm::vec3 position = transform.Position() + rotation * (key.center * key.scale);
        return btTransform(ToBt(rotation), ToBt(position));
    }

    /// Queries take up changes at most once a frame, besides the step's own, unless colliders or
    /// bodies came or went.
    void PrepareForQuery() {
        const std::uint64_t frame = owner.World().Clock().FrameCount();
        if (!structureChanged && frame == preparedFrame) return;
        Prepare();
        preparedFrame = frame;
    }

    // Three passes in a fixed order: which body each collider belongs to, then the shapes, then
    // the bodies. A compound is put together from finished shapes, so bodies must come last.
    void Prepare() {
        if (structureChanged) {
            structureChanged = false;
            for (auto& [_, state] : colliders) {
                BodyState* wanted = FindBodyFor(*state->collider);
                if (wanted != state->body) {
                    // Both sides must be rebuilt: the old body's compound still holds the shape,
                    // and the new one's lacks it.
                    if (state->body) state->body->dirty = true;
                    if (wanted) wanted->dirty = true;
                    state->body = wanted;
                    // Joining or leaving a body changes what kind of Bullet object the collider
                    // needs, so it is built again even though its key may be the same.
                    state->fresh = true;
                }
            }
        }
        for (auto& [_, state] : colliders) PrepareCollider(*state);
        for (auto& [_, state] : bodies) PrepareBody(*state);
        // By now each body that pointed at a replaced shape was marked dirty and has been rebuilt,
        // so nothing refers to these any more.
        retired.clear();
    }

    // Two separate jobs: build anew when the shape or the body has changed, otherwise just move
    // the collider's own object if its transform has.
    void PrepareCollider(ColliderState& state) {
        const ShapeKey key = KeyOf(state);
        if (state.fresh || !(key == state.built)) {
            if (state.body) state.body->dirty = true;
            if (state.object) dynamics.removeCollisionObject(state.object.get());
            state.object.reset();
            // Kept alive instead of destroyed, because the body's compound refers to it until
            // `PrepareBody` has run.
            if (state.shape) retired.push_back(std::move(state.shape));
            state.shape = MakeShape(key);
            state.built = key;
            state.fresh = false;
            state.version = ~0u;
            // A solid part of a body stops here with a shape and no object; `Rebuild` puts that
            // shape into the compound.
            if (state.Standalone()) {
                state.object = std::make_unique<btCollisionObject>();
                state.object->setCollisionShape(state.shape.get());
                state.object->setUserIndex(StandaloneCollider);
                state.object->setUserPointer(&state);
                int flags = state.object->getCollisionFlags();
                // Bullet still finds the contacts of such an object but doesn't push anything
                // because of them.
                if (key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                flags |=
                    state.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
                state.object->setCollisionFlags(flags);
                // Bullet skips a pair when both objects are inactive. A trigger carried by a body
                // is kept awake so that it still notices things that are asleep.
                if (state.body) state.object->setActivationState(DISABLE_DEACTIVATION);
                // Placed before it is added, since Bullet works out the bounding box on adding.
                state.object->setWorldTransform(WorldPose(*state.collider, key));
                dynamics.addCollisionObject(state.object.get());
                state.version = state.collider->Transform().Version();
            }
        }
        if (state.object) {
            const unsigned version = state.collider->Transform().Version();
            // A moved centre or a new scale changes the key and is dealt with above; what is left
            // here is a change of place or rotation.
            if (version != state.version) {
                state.version = version;
                state.object->setWorldTransform(WorldPose(*state.collider, key));
                dynamics.updateSingleAabb(state.object.get());
            }
        }
    }

    // The values are matched by position, so their order must stay that of the fields in
    // `BodyConfig`.
    static BodyConfig ConfigOf(const Rigidbody& body) {
        return {body.mass,        body.isKinematic,    body.useGravity,    body.drag,
                body.angularDrag, body.freezePosition, body.freezeRotation};
    }

    void PrepareBody(BodyState& state) {
        const BodyConfig config = ConfigOf(*state.rigidbody);
        // A new record starts out dirty, so after the first pass each body has a Bullet body
        // behind it.
        if (state.dirty || !(config == state.built)) Rebuild(state, config);
        const auto& transform = state.rigidbody->Transform();
        const unsigned version = transform.Version();
        // `Rebuild` and `MoveObjects` both record the version they leave behind, so only a move
        // made from outside gets past this line.
        if (version == state.version) return;
        state.version = version;
        const btTransform pose(ToBt(transform.Rotation()), ToBt(transform.Position()));
        if (config.kinematic) {
            state.motion->setWorldTransform(pose);  // Bullet moves it there during the step
        } else {
            state.body->setWorldTransform(pose);  // moved by hand: a teleport
            state.motion->setWorldTransform(pose);
            // A sleeping body would otherwise hang where it was put, without falling or colliding.
            state.body->activate(true);
        }
    }

    // Makes the Bullet body anew from the settings and the solid colliders that belong to it. It
    // reads `built` and `shape` of those colliders, so they must have been prepared before.
    void Rebuild(BodyState& state, const BodyConfig& config) {
        // Saved so that a body in motion keeps moving when, say, its drag or one of its colliders
        // changes.
        btVector3 velocity(0, 0, 0), spin(0, 0, 0);
        if (state.body) {
            velocity = state.body->getLinearVelocity();
            spin = state.body->getAngularVelocity();
            // The old body goes first, because it points at the motion state and the shape that
            // are replaced below.
            dynamics.removeRigidBody(state.body.get());
            state.body.reset();
        }
        state.dirty = false;
        state.built = config;
        const auto& transform = state.rigidbody->Transform();
        const glm::vec3 bodyPosition = transform.Position();
        const glm::quat bodyRotation = transform.Rotation();
        const glm::quat toBody = glm::inverse(bodyRotation);

        state.children.clear();
        // `false` does without a bounding-box tree over the children, so Bullet goes through them
        // one by one.
        state.compound = std::make_unique<btCompoundShape>(false);
        for (auto& [_, collider] : colliders) {
            if (collider->body != &state || collider->built.trigger || !collider->shape) continue;
            const btTransform world = WorldPose(*collider->collider, collider->built);
            // Undoes the body's own pose. With an unturned body at (10, 0, 0), a shape at (12, 0,
            // 0) lies at (2, 0, 0). Scale needs no step here, since the shape and its centre
            // already include it.
            const glm::vec3 local = toBody * (ToGlm(world.getOrigin()) - bodyPosition);
            const glm::quat localRotation = toBody * ToGlm(world.getRotation());
            state.compound->addChildShape(btTransform(ToBt(localRotation), ToBt(local)),
                                          collider->shape.get());
            // Added in the same order as to the compound; `ColliderOf` relies on this to turn
            // Bullet's child index into a collider.
            state.children.push_back(collider.get());
        }

        btCollisionShape* shape = state.compound.get();
        // A body without solid colliders must still move and fall, and Bullet takes no body into
        // its world without a shape.
        if (state.children.empty()) {
            state.empty = std::make_unique<btEmptyShape>();
            shape = state.empty.get();
        }
        // Mass 0 tells Bullet that forces don't move a body, which is right for a kinematic one. A
        // dynamic body given zero or a negative mass gets a tiny one instead, so that it stays
        // dynamic.
        const float mass = config.kinematic ? 0.0f : std::max(config.mass, 0.0001f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            if (state.children.empty())
                inertia = btVector3(1, 1, 1) * (mass * 0.1f);
            else
                state.compound->calculateLocalInertia(mass, inertia);
        }
        const btTransform pose(ToBt(bodyRotation), ToBt(bodyPosition));
        state.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(mass, state.motion.get(), shape, inertia);
        // Bullet's damping is the share of speed lost in a second: 0.5 leaves half of it after one
        // second, and a drag above 1 counts as 1.
        info.m_linearDamping = std::clamp(config.drag, 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(config.angularDrag, 0.0f, 1.0f);
        state.body = std::make_unique<btRigidBody>(info);
        state.body->setUserIndex(Body);
        state.body->setUserPointer(&state);
        int flags = state.body->getCollisionFlags();
        if (config.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Bullet reads the motion state of a kinematic body only while the body is awake, so
            // it must never fall asleep.
            state.body->setActivationState(DISABLE_DEACTIVATION);
        }
        // The empty shape is there just to satisfy Bullet and must not push anything.
        if (state.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Must come before `addRigidBody`, which gives the world's gravity to each dynamic body
        // without this flag. It also keeps later calls of `SetGravity` away from the body.
        if (!config.gravity) state.body->setFlags(state.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        state.body->setCollisionFlags(flags);
        dynamics.addRigidBody(state.body.get());
        if (!config.gravity) state.body->setGravity(btVector3(0, 0, 0));
        state.body->setLinearFactor(Factor(config.freezePosition));
        state.body->setAngularFactor(Factor(config.freezeRotation));
        if (!config.kinematic) {
            // Bullet works out a kinematic body's velocity from its movement. A body that has just
            // stopped being kinematic therefore carries on at the speed it was being moved.
            state.body->setLinearVelocity(velocity);
            state.body->setAngularVelocity(spin);
        }
        // The current pose is already in the new body, so `PrepareBody` must not take it for a
        // teleport.
        state.version = transform.Version();
    }

    // --- After the step ----------------------------------------------------------------------------

    void MoveObjects() {
        for (auto& [_, state] : bodies) {
            // A kinematic body follows its object and not the reverse, and a sleeping one hasn't
            // moved. Skipping both leaves their transform versions alone, which spares work at the
            // next `Prepare`.
            if (state->built.kinematic || !state->body->isActive()) continue;
            const btTransform& pose = state->body->getWorldTransform();
            auto& transform = state->rigidbody->Transform();
            transform.SetPosition(ToGlm(pose.getOrigin()));
            transform.SetRotation(ToGlm(pose.getRotation()));
            // Writing the pose has changed the version. Without recording it, the next `Prepare`
            // would see a move by hand and wake the body at every step, so it could never come to
            // rest.
            state->version = transform.Version();
        }
    }

    // The velocity of the body as a whole; its spin adds nothing for a contact away from the
    // centre. A collider without a body stands still.
    static glm::vec3 VelocityOf(const ColliderState& state) {
        return state.body && state.body->body ? ToGlm(state.body->body->getLinearVelocity())
                                              : glm::vec3(0.0f);
    }
    static bool Dynamic(const ColliderState& state) { return state.body && !state.body->built.kinematic; }

    // Gathers this step's touching pairs from Bullet's contact points, then compares them with
    // `touching`. The result lists the waiting exits first, then new contacts, then ended ones,
    // the last two in order of id.
    std::vector<Event> FindContactChanges() {
        std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> now;
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > TouchDistance) continue;
                ColliderState* a = ColliderOf(*manifold->getBody0(), point.m_index0);
                ColliderState* b = ColliderOf(*manifold->getBody1(), point.m_index1);
                if (!a || !b || a == b) continue;
                const bool trigger = a->built.trigger || b->built.trigger;
                // Without a trigger, at least one side must be moved by physics: a kinematic body
                // that runs into a wall or into another kinematic body reports nothing.
                if (!trigger && !Dynamic(*a) && !Dynamic(*b)) continue;
                if (!LayersMeet(a->collider->Owner().Layer(), b->collider->Owner().Layer())) continue;
                glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
                // Bullet may name the two in either order, so the lower id is put first to give
                // one key per pair. Ids 7 and 3 become (3, 7), and a normal of (0, 1, 0), which
                // pointed towards 7, becomes (0, -1, 0) and points towards 3.
                if (a->id > b->id) {
                    std::swap(a, b);
                    normal = -normal;
                }
                auto key = std::make_pair(a->id, b->id);
                // A box resting on a floor has several contact points; the first one found stands
                // for the pair.
                if (now.contains(key)) continue;
                now.emplace(key,
                            Pair{a->handle, b->handle, trigger, ToGlm(point.getPositionWorldOnB()), normal});
            }
        }
        std::vector<Event> events = std::move(pendingExits);
        pendingExits.clear();
        for (auto& [key, pair] : now)
            if (!touching.contains(key)) events.push_back({Event::Enter, pair, RelativeVelocity(pair)});
        // The pair comes from the previous step, so an exit carries the point and normal of the
        // last step in which the two still touched.
        for (auto& [key, pair] : touching)
            if (!now.contains(key)) events.push_back({Event::Exit, pair, RelativeVelocity(pair)});
        touching = std::move(now);
        return events;
    }

    // Called after the simulation, so the push of this step is already in the velocities. It gives
    // zero if either collider has gone.
    glm::vec3 RelativeVelocity(const Pair& pair) const {
        auto* a = pair.a.Get();
        auto* b = pair.b.Get();
        if (!a || !b) return glm::vec3(0.0f);
        auto ia = colliderIndex.find(a);
        auto ib = colliderIndex.find(b);
        const glm::vec3 va = ia != colliderIndex.end() ? VelocityOf(*ia->second) : glm::vec3(0.0f);
        const glm::vec3 vb = ib != colliderIndex.end() ? VelocityOf(*ib->second) : glm::vec3(0.0f);
        return va - vb;
    }

    /// The objects that hear about `self`'s contacts: its own, and its body's when that is elsewhere.
    static std::vector<Handle<Component>> Listeners(Collider& self) {
        // Handles, because one listener may destroy another before its turn comes.
        std::vector<Handle<Component>> listeners;
        auto collect = [&](GameObject& object) {
            for (auto* component : object.Components())
                if (dynamic_cast<CollisionHandler*>(component)) listeners.emplace_back(component);
        };
        collect(self.Owner());
        // A body on the collider's own object is left out here, or its handlers would be called
        // twice.
        if (auto* body = self.AttachedRigidbody(); body && &body->Owner() != &self.Owner())
            collect(body->Owner());
        return listeners;
    }

    void Deliver(engine::World& world, const std::vector<Event>& events) {
        // The list belongs to `Step`. Handlers may register or unregister colliders, which changes
        // `touching` and `pendingExits`, without disturbing this loop.
        for (const Event& event : events) {
            for (int side = 0; side < 2; ++side) {
                Collider* self = side == 0 ? event.pair.a.Get() : event.pair.b.Get();
                Collider* other = side == 0 ? event.pair.b.Get() : event.pair.a.Get();
                if (!self || !other) break;  // one of them has gone: nobody hears of it
                // The event is kept from `a`'s side. A normal of (0, 1, 0) reaches `a` as it is
                // and `b` as (0, -1, 0), and the relative velocity is turned round in the same
                // way.
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (auto& listener : Listeners(*self)) {
                    // Looked up again for each listener, since the one before may have destroyed
                    // either collider. A listener disabled in the meantime is passed over too.
                    self = side == 0 ? event.pair.a.Get() : event.pair.b.Get();
                    other = side == 0 ? event.pair.b.Get() : event.pair.a.Get();
                    Component* component = listener.Get();
                    if (!self || !other || !component || !component->ActiveAndEnabled()) continue;
                    auto* handler = dynamic_cast<CollisionHandler*>(component);
                    world.Guard(component->DebugName(), [&] {
                        if (event.pair.trigger) {
                            if (event.kind == Event::Enter)
                                handler->OnTriggerEnter(*other);
                            else
                                handler->OnTriggerExit(*other);
                            return;
                        }
                        // Holds a reference to the other collider and lives just for this call, so
                        // a handler must not keep it.
                        const Collision collision{*other, other->AttachedRigidbody(), event.pair.point,
                                                  event.pair.normal * sign, event.relativeVelocity * sign};
                        if (event.kind == Event::Enter)
                            handler->OnCollisionEnter(collision);
                        else
                            handler->OnCollisionExit(collision);
                    });
                }
            }
        }
    }

    /// Ends the contacts of a collider that is going; a disabled one still hears the exits.
    void DropContacts(std::uint64_t id) {
        for (auto at = touching.begin(); at != touching.end();) {
            if (at->first.first == id || at->first.second == id) {
                // Whether the collider was disabled or destroyed needn't be known yet: if it has
                // been destroyed by the time of delivery, its handle gives null and `Deliver`
                // drops the event.
                pendingExits.push_back({Event::Exit, at->second, glm::vec3(0.0f)});
                at = touching.erase(at);
            } else {
                ++at;
            }
        }
    }
};

// --- The world -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(engine::World& world) : _world(world), _impl(std::make_unique<Impl>(*this)) {
    world.Provide(*this);
    world.On(
        Phase::FixedStep, 0, [this] { Step(); }, _lifetime);
    // Components enabled before this system existed found no physics world in `OnEnable`, so they
    // are picked up here. Those that are disabled register themselves when they are enabled.
    for (auto* body : world.FindAll<Rigidbody>())
        if (body->ActiveAndEnabled()) Register(*body);
    for (auto* collider : world.FindAll<Collider>())
        if (collider->ActiveAndEnabled()) Register(*collider);
}

PhysicsWorld::~PhysicsWorld() {
    _lifetime.End();
    // A component may outlive the physics world; with the pointer cleared, its `OnDisable` and
    // accessors do nothing instead of reaching into a dead one.
    for (auto& [_, state] : _impl->bodies) state->rigidbody->_physics = nullptr;
    for (auto& [_, state] : _impl->colliders) state->collider->_physics = nullptr;
    _world.Withdraw(*this);
}

PhysicsWorld* PhysicsWorld::Find(const engine::World& world) { return world.System<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _impl->dynamics.setGravity(ToBt(gravity)); }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->dynamics.getGravity()); }

// Delivery comes last because handlers may change the scene freely; their changes wait for the
// next `Prepare`.
void PhysicsWorld::Step() {
    _impl->Prepare();
    // With 0 substeps Bullet takes exactly one step of the given length, and neither saves up time
    // nor interpolates poses.
    _impl->dynamics.stepSimulation(static_cast<btScalar>(Clock::FixedStepSeconds), 0);
    ++_steps;
    _impl->MoveObjects();
    const auto events = _impl->FindContactChanges();
    _impl->Deliver(_world, events);
}

// No Bullet body is made yet, so the component's fields can still be set before the first
// `Prepare`. Registering twice does nothing.
void PhysicsWorld::Register(Rigidbody& body) {
    if (body._physics == this) return;
    auto state = std::make_unique<Impl::BodyState>();
    state->rigidbody = &body;
    state->id = _impl->nextId++;
    // Must come before the move below, which leaves `state` empty.
    _impl->bodyIndex.emplace(&body, state.get());
    _impl->bodies.emplace(state->id, std::move(state));
    _impl->structureChanged = true;
    body._physics = this;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    auto found = _impl->bodyIndex.find(&body);
    if (found == _impl->bodyIndex.end()) return;
    auto& state = *found->second;
    // The colliders outlive the body. Their pointers are cleared before the record is erased, and
    // at the next `Prepare` they join a body further up or stand alone.
    for (auto& [_, collider] : _impl->colliders) {
        if (collider->body != &state) continue;
        collider->body = nullptr;
        collider->fresh = true;
    }
    if (state.body) _impl->dynamics.removeRigidBody(state.body.get());
    // Copied because the record that holds it is destroyed by the erase.
    const std::uint64_t id = state.id;
    _impl->bodyIndex.erase(found);
    _impl->bodies.erase(id);
    _impl->structureChanged = true;
    body._physics = nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._physics == this) return;
    auto state = std::make_unique<Impl::ColliderState>();
    state->collider = &collider;
    state->handle = Handle<Collider>(collider);
    state->id = _impl->nextId++;
    _impl->colliderIndex.emplace(&collider, state.get());
    _impl->colliders.emplace(state->id, std::move(state));
    _impl->structureChanged = true;
    collider._physics = this;
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto found = _impl->colliderIndex.find(&collider);
    if (found == _impl->colliderIndex.end()) return;
    auto& state = *found->second;
    // Done while the record still exists; the exits it sets aside are told at the next step.
    _impl->DropContacts(state.id);
    if (state.object) _impl->dynamics.removeCollisionObject(state.object.get());
    // Only a solid part of a body leaves a gap in a compound. A trigger's own object has just been
    // removed, and its body needs no rebuild.
    Impl::BodyState* body = state.Standalone() ? nullptr : state.body;
    // The body's compound points at this shape until the body is rebuilt, which happens now.
    if (state.shape) _impl->retired.push_back(std::move(state.shape));
    const std::uint64_t id = state.id;
    _impl->colliderIndex.erase(found);
    _impl->colliders.erase(id);
    // The record must be gone from `colliders` by now, or `Rebuild` would look at it again. The
    // settings last built are used, so a field changed since then is still noticed at the next
    // `Prepare`.
    if (body) _impl->Rebuild(*body, body->built);
    _impl->retired.clear();
    _impl->structureChanged = true;
    collider._physics = nullptr;
}

// --- Layers --------------------------------------------------------------------------------------

void PhysicsWorld::NameLayer(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        log::Error("Physics layer {} is out of range 0..{}", layer, LayerCount - 1);
        return;
    }
    _impl->layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

int PhysicsWorld::LayerFromName(std::string_view name) const {
    // Most layers have no name, so an empty name is refused rather than matched to the first of
    // them. If two layers share a name, the lower one wins.
    for (int layer = 0; layer < LayerCount; ++layer)
        if (!name.empty() && _impl->layerNames[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

// A name that isn't known is logged and left out, while the others still count: names on layers 0
// and 3 give 1 + 8 = 9.
LayerMask PhysicsWorld::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (auto name : names) {
        const int layer = LayerFromName(name);
        if (layer < 0)
            log::Error("No physics layer is named \"{}\"", name);
        else
            mask |= MaskOf(layer);
    }
    return mask;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return;
    auto& rowA = _impl->matrix[static_cast<std::size_t>(a)];
    auto& rowB = _impl->matrix[static_cast<std::size_t>(b)];
    // Both rows change together. Parting layers 1 and 2 clears the bit of value 4 in row 1 and the
    // bit of value 2 in row 2. With `a` equal to `b`, both names mean the same row.
    rowA = collide ? rowA | MaskOf(b) : rowA & ~MaskOf(b);
    rowB = collide ? rowB | MaskOf(a) : rowB & ~MaskOf(a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return _impl->LayersMeet(a, b); }

// --- Queries -------------------------------------------------------------------------------------

namespace {

// Bullet calls `addSingleResult` for each shape the ray meets, in no useful order; `RaycastAll`
// sorts the hits afterwards.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::Impl& impl, LayerMask mask, QueryTriggers triggers, bool all,
                 const btVector3& from, const btVector3& to)
        : impl(impl), mask(mask), triggers(triggers), all(all), from(from), to(to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return impl.ProxyAccepted(proxy, mask); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the index of the child in `m_triangleIndex`. A plain shape
        // may come without this record, and -1 then makes `ColliderOf` choose by itself.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        auto* state = PhysicsWorld::Impl::ColliderOf(*result.m_collisionObject, child);
        // Returning the fraction unchanged ignores the hit: the ray keeps its length and goes on
        // to what lies behind.
        if (!state || !PhysicsWorld::Impl::Accepts(*state, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray of 8 units is a hit at
        // distance 2.
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        RaycastHit hit{state->collider, ToGlm(point), ToGlm(normal.normalized()),
                       result.m_hitFraction * (to - from).length()};
        m_collisionObject = result.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            // The fraction isn't lowered, so hits further away are reported as well.
            return m_closestHitFraction;
        }
        if (hits.empty() || hit.distance < hits.front().distance) hits.assign(1, hit);
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    const PhysicsWorld::Impl& impl;
    LayerMask mask;
    QueryTriggers triggers;
    bool all;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
};

// Collects each collider the probe touches once, up to the room in `results`. Bullet calls
// `addSingleResult` for every contact point, so the same collider can come up several times.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld::Impl& impl, const btCollisionObject& probe, LayerMask mask,
                     QueryTriggers triggers, std::span<Collider*> results)
        : impl(impl), probe(probe), mask(mask), triggers(triggers), results(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return impl.ProxyAccepted(proxy, mask); }

    btScalar addSingleResult(btManifoldPoint& /*point*/, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Bullet may pass the probe as either of the two, so the other one and its child index are
        // picked to match.
        const bool firstIsProbe = first->getCollisionObject() == &probe;
        const auto* other = firstIsProbe ? second : first;
        const int child = firstIsProbe ? secondIndex : firstIndex;
        auto* state = PhysicsWorld::Impl::ColliderOf(*other->getCollisionObject(), child);
        if (!state || !PhysicsWorld::Impl::Accepts(*state, mask, triggers) || count >= results.size())
            return 0;
        // Searches just the part filled so far; what lies beyond `count` is the caller's old
        // content.
        if (std::find(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count),
                      state->collider) != results.begin() + static_cast<std::ptrdiff_t>(count))
            return 0;
        results[count++] = state->collider;
        return 0;
    }

    const PhysicsWorld::Impl& impl;
    const btCollisionObject& probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::span<Collider*> results;
    std::size_t count = 0;
};

// The probe is tested against the world without being added to it, so it can live on the stack and
// causes no contact events. The result is how many entries of `results` were filled, never more
// than its size.
std::size_t Overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose,
                    std::span<Collider*> results, LayerMask mask, QueryTriggers triggers) {
    impl.PrepareForQuery();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(impl, probe, mask, triggers, results);
    impl.dynamics.contactTest(&probe, collector);
    return collector.count;
}

}  // namespace

// Takes the first of the sorted hits, so it costs as much as `RaycastAll`.
std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers) {
    auto hits = RaycastAll(origin, direction, maxDistance, mask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // A direction without length can't be normalised. The negated comparison also turns away a
    // distance that is not a number.
    if (length <= 0.0f || !(maxDistance > 0.0f)) return {};
    _impl->PrepareForQuery();
    const btVector3 from = ToBt(origin);
    // The length of `direction` doesn't matter: (0, 0, 4) with a distance of 10 ends 10 units
    // along z, not 40.
    const btVector3 to = ToBt(origin + direction / length * std::min(maxDistance, LongestRay));
    RayCollector collector(*_impl, mask, triggers, true, from, to);
    _impl->dynamics.rayTest(from, to, collector);
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(collector.hits);
}

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                                        LayerMask mask, QueryTriggers triggers) {
    btSphereShape sphere(std::max(radius, 0.0f));
    return Overlap(*_impl, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), results, mask,
                   triggers);
}

// Takes half sizes, unlike `BoxCollider::size`: a collider of size 2 fills the same room as half
// extents of 1. Negative values count as 0.
std::size_t PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                     const glm::quat& rotation, std::span<Collider*> results, LayerMask mask,
                                     QueryTriggers triggers) {
    btBoxShape box(ToBt(glm::max(halfExtents, glm::vec3(0.0f))));
    return Overlap(*_impl, box, btTransform(ToBt(rotation), ToBt(center)), results, mask, triggers);
}

// --- Components ----------------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    // Without a physics world nothing happens here; one created later picks the body up in its
    // constructor.
    if (auto* physics = PhysicsWorld::Find(World())) physics->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_physics) _physics->Unregister(*this);
}

namespace {
// Brings the Bullet body up to date and returns it, or null for a body that isn't registered. If
// colliders or bodies came or went, everything must be prepared, since the compound depends on
// them; otherwise this one body is enough. The pointer is good only until the next rebuild, so
// callers fetch it anew each time.
btRigidBody* Realised(PhysicsWorld::Impl& impl, const Rigidbody& rigidbody) {
    auto found = impl.bodyIndex.find(&rigidbody);
    if (found == impl.bodyIndex.end()) return nullptr;
    // Changes made since the last step (a kinematic body handed to physics, say) come first.
    if (impl.structureChanged || !found->second->body)
        impl.Prepare();
    else
        impl.PrepareBody(*found->second);
    return found->second->body.get();
}
}  // namespace

glm::vec3 Rigidbody::Velocity() const {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    // A kinematic body gets its velocity from how its object is moved, so one set by hand is
    // ignored.
    if (!body || isKinematic) return;
    body->setLinearVelocity(ToBt(velocity));
    // Bullet doesn't wake a body when its velocity is set, and a sleeping one would not move.
    body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    return body ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    if (!body || isKinematic) return;
    body->setAngularVelocity(ToBt(velocity));
    body->activate(true);
}

// With mass 2 and a value of 10: `Force` accelerates by 5 and `Acceleration` by 10 over the next
// step, while `Impulse` changes the velocity by 5 and `VelocityChange` by 10 at once. The inverse
// mass is never 0 here, because kinematic bodies have been turned away and `Rebuild` gives the
// others a mass above zero.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    if (!body || isKinematic) return;
    const btVector3 value = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(value / body->getInvMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(value / body->getInvMass());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    if (!body || isKinematic) return;
    const btVector3 value = ToBt(torque);
    switch (mode) {
        // As with `AddForce`, a torque acts over the next step, while a torque impulse changes the
        // spin at once.
        case ForceMode::Force:
            body->applyTorque(value);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(value);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Without regard to mass: scale by the body's own inertia.
            const btVector3 inertia(1.0f / std::max(body->getInvInertiaDiagLocal().x(), 1e-6f),
                                    1.0f / std::max(body->getInvInertiaDiagLocal().y(), 1e-6f),
                                    1.0f / std::max(body->getInvInertiaDiagLocal().z(), 1e-6f));
            if (mode == ForceMode::Acceleration)
                body->applyTorque(value * inertia);
            else
                body->applyTorqueImpulse(value * inertia);
            break;
        }
    }
    body->activate(true);
}

// A body moved by hand since the last step is woken by `Realised` and so counts as awake. A
// kinematic body never sleeps, and one without physics gives false.
bool Rigidbody::IsSleeping() const {
    auto* body = _physics ? Realised(*_physics->_impl, *this) : nullptr;
    return body && !body->isActive();
}

void Collider::OnEnable() {
    if (auto* physics = PhysicsWorld::Find(World())) physics->Register(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->Unregister(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!_physics) return nullptr;
    auto found = _physics->_impl->colliderIndex.find(this);
    if (found == _physics->_impl->colliderIndex.end()) return nullptr;
    // Which body a collider belongs to may be out of date after something came or went. `Prepare`
    // leaves `colliderIndex` alone, so `found` stays valid across the call.
    if (_physics->_impl->structureChanged) _physics->_impl->Prepare();
    return found->second->body ? found->second->body->rigidbody : nullptr;
}

}  // namespace engine

/*
 * Owns the running timers and drives them from Tick. The map by id decides which timers are
 * running; two lists, sorted by due time and by next tick, let each pass stop at the first timer
 * that is not due. A timer enters the map in Spawn, the due list through Due, Wait or a restore,
 * and the tick list on its first OnTick. Handlers can call back into the service, so TickPass
 * loops over a copy and FinishPass re-reads its list.
 */
#include "core/Timers/TimerService.h"

#include "core/Timers/ITimeProvider.h"
#include "core/Timers/TimerEvents.h"

#include <algorithm>
#include <stdexcept>

namespace core {
namespace {

// Before the first entry whose key is not smaller: a new timer goes ahead of equal ones.
template <typename Key>
void InsertSorted(std::vector<std::shared_ptr<Timer>>& list, std::shared_ptr<Timer> timer, Key key) {
    // Into due times 100, 200, 200, 300 a new 200 goes to index 1.
    const auto at =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return key(*entry) >= key(*timer); });
    list.insert(at, std::move(timer));
}

}  // namespace

TimerService::TimerService(ITimeProvider& time, ITimerRepository& repository, ITimerEvents& events)
    : _time(time), _repository(repository), _events(events) {}

TimerService::~TimerService() { Dispose(); }

bool TimerService::IsActive(std::string_view id) const { return _timerMapping.contains(id); }

TimerService::TimerPtr TimerService::Find(std::string_view id) const {
    auto found = _timerMapping.find(id);
    return found == _timerMapping.end() ? nullptr : found->second;
}

TimerService::TimerPtr TimerService::Owning(Timer& timer) const {
    auto found = _timerMapping.find(timer.Id());
    // The address is compared too, because the id may by now belong to a newer timer.
    if (found == _timerMapping.end() || found->second.get() != &timer)
        throw std::logic_error("Timer " + timer.Id() + " is no longer running");
    return found->second;
}

TimerService::TimerPtr TimerService::Spawn(std::string_view id) {
    if (_disposed) throw std::logic_error("the timer service has ended");
    if (_timerMapping.contains(id))
        throw std::logic_error("Timer with id " + std::string(id) + " already exists!");
    auto timer = std::make_shared<Timer>(std::string(id), *this, _time);
    _timerMapping.emplace(std::string(id), timer);
    return timer;
}

ITimerSetup& TimerService::CreateTimer(std::string_view id) {
    auto timer = Spawn(id);
    _events.OnTimerSpawned().Publish(timer.get());
    return *timer;
}

ITimerObservable* TimerService::TryLoadFromPersistence(std::string_view id) {
    auto record = _repository.GetTimerPersistence(id);
    if (!record) return nullptr;
    // Later deletes use the timer's id, so it must match the key asked for.
    record->Id = std::string(id);
    auto timer = Spawn(id);
    timer->RestoreFromPersistence(*record);
    _events.OnTimerSpawned().Publish(timer.get());
    // Register would throw for a timer that has left the map. The pointer comparison also covers a
    // listener that put a new timer under the id.
    if (timer->IsDespawned() || Find(id) != timer) return nullptr;  // a listener cancelled it
    Register(*timer);
    return timer.get();
}

ITimerObservable* TimerService::GetTimer(std::string_view id) {
    auto timer = Find(id);
    if (!timer) return nullptr;
    timer->StartSession();
    return timer.get();
}

void TimerService::CancelTimer(std::string_view timerId, bool keepPersistence) {
    auto timer = Find(timerId);  // held here while its handlers run
    if (!timer) return;
    _timerMapping.erase(_timerMapping.find(timerId));
    std::erase(_timersSorted, timer);
    // The tick list may still hold the timer; this mark makes TickPass drop it once its next tick
    // comes due.
    timer->MarkDespawned();
    timer->RaiseCancelled();
    _events.OnTimerDespawned().Publish(timer.get());
    if (timer->Persistent() && !keepPersistence) _repository.DeleteTimer(timer->Id());
    timer->EndSubscriptions();
    _ended.push_back(timer);
}

std::int64_t TimerService::GetRemainingTimeInSeconds(std::string_view timerId) const {
    auto timer = Find(timerId);
    if (!timer) return 0;
    // With 1,999 ms left this gives 1, and 1,999 ms past the end it gives -1.
    return (timer->DueTime() - _time.CurrentTimeMilliseconds()) / 1000;
}

std::optional<TimerPersistence> TimerService::GetTimerPersistence(std::string_view id) const {
    return _repository.GetTimerPersistence(id);
}

void TimerService::Register(Timer& timer) {
    auto owned = Owning(timer);
    std::erase(_timersSorted, owned);  // setting the end again moves the timer
    InsertSorted(_timersSorted, std::move(owned), [](const Timer& t) { return t.DueTime(); });
}

void TimerService::RegisterTick(Timer& timer) {
    InsertSorted(_tickableTimersSorted, Owning(timer), [](const Timer& t) { return t.NextTick(); });
}

void TimerService::RegisterPersistent(Timer& timer) {
    _repository.SetTimerPersistence(timer.Id(), timer.Record());
}

void TimerService::Tick() {
    if (_disposed) return;
    _ended.clear();
    TickPass();
    FinishPass();
}

void TimerService::TickPass() {
    const auto pass = _tickableTimersSorted;  // handlers may add or end timers
    for (const auto& timer : pass) {
        if (timer->NextTick() > _time.CurrentTimeMilliseconds()) break;
        if (timer->IsDespawned()) {
            std::erase(_tickableTimersSorted, timer);
            continue;
        }
        if (timer->Paused()) continue;
        // Moves on by one interval, not to the present: with a last tick at 10,000, an interval of
        // 1,000 and the clock at 15,000, five frames raise one tick each.
        timer->AdvanceTick();
        timer->RaiseTick();
    }
    // The ticks changed the sort keys, and both the break above and InsertSorted rely on the
    // order.
    std::stable_sort(_tickableTimersSorted.begin(), _tickableTimersSorted.end(),
                     [](const auto& a, const auto& b) { return a->NextTick() < b->NextTick(); });
}

void TimerService::FinishPass() {
    // The front is read afresh each round, so a timer that a finish handler creates with Wait(0)
    // still finishes in this pass.
    while (!_timersSorted.empty() && _timersSorted.front()->DueTime() <= _time.CurrentTimeMilliseconds()) {
        TimerPtr timer = _timersSorted.front();
        _timersSorted.erase(_timersSorted.begin());
        if (auto found = _timerMapping.find(timer->Id());
            found != _timerMapping.end() && found->second == timer)
            _timerMapping.erase(found);
        timer->MarkDespawned();
        // Deleted before the handlers run; deleting afterwards would remove the record of a new
        // timer they saved under the same id.
        if (timer->Persistent()) _repository.DeleteTimer(timer->Id());
        timer->RaiseFinish();
        timer->EndSubscriptions();
        _events.OnTimerDespawned().Publish(timer.get());
        _ended.push_back(timer);
        if (_disposed) return;
    }
}

void TimerService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // No cancel events are raised and no records deleted, so persistent timers can be restored
    // later.
    for (auto& [id, timer] : _timerMapping) timer->EndSubscriptions();
    _timerMapping.clear();
    _timersSorted.clear();
    _tickableTimersSorted.clear();
    _ended.clear();
}

}  // namespace core

#pragma once

// An application-state handler for tests: it keeps its listeners and counts restarts.

#include "core/DiExtensions/AppStateHandler.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <vector>

namespace core::testing {

/// Pause and restart listeners that can come and go, as the real handler keeps them; `Pause`
/// stands for the application going to the background and coming back.
class FakeAppStateHandler final : public core::IAppStateHandler {
public:
    void RegisterPausable(core::IPausable& listener) override { pausables.push_back(&listener); }
    void RegisterFocusable(core::IFocusable&) override {}
    void RegisterQuitable(core::IQuitable&) override {}
    void UnregisterPausable(core::IPausable& listener) override { std::erase(pausables, &listener); }
    void UnregisterFocusable(core::IFocusable&) override {}
    void UnregisterQuitable(core::IQuitable&) override {}
    void RegisterRestartable(core::IRestartable& listener) override { restartables.push_back(&listener); }
    void UnregisterRestartable(core::IRestartable& listener) override { std::erase(restartables, &listener); }
    void OnAppRestart() override {
        ++restarts;
        for (auto* listener : std::vector(restartables)) listener->OnAppRestart();
    }
    void Pause(bool pause) {
        for (auto* listener : std::vector(pausables)) listener->OnAppPause(pause);
    }

    std::vector<core::IPausable*> pausables;
    std::vector<core::IRestartable*> restartables;
    int restarts = 0;

    BOOST_DESCRIBE_CLASS(FakeAppStateHandler, (core::IAppStateHandler), (), (), ())
};

}  // namespace core::testing

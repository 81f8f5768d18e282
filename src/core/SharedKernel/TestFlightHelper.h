#pragma once

/// Whether this is a store's pre-release test build. Such builds do not exist on this platform.
namespace core::TestFlightHelper {

constexpr bool IsTestFlight() { return false; }
constexpr bool IsRunningInTestFlight() { return false; }

}  // namespace core::TestFlightHelper

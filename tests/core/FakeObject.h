#pragma once

// An engine object that tests can destroy.

#include "engine/scene/Object.h"

#include <string>

namespace core::testing {

/// An engine object that a test can destroy: it stays in memory, but the engine calls it gone.
class FakeObject : public engine::Object {
public:
    explicit FakeObject(std::string name = "Fake") : _name(std::move(name)) {}
    std::string DebugName() const override { return _name; }
    void Destroy() { MarkDead(); }

private:
    std::string _name;
};

}  // namespace core::testing

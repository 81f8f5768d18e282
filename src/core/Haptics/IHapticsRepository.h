#pragma once

// Where the haptics switch is saved.

namespace core {

/// The player's haptics switch, kept in the save (on in a new save).
class IHapticsRepository {
public:
    virtual ~IHapticsRepository() = default;
    virtual bool GetHaptics() const = 0;
    virtual void SetHaptics(bool value) = 0;
};

}  // namespace core

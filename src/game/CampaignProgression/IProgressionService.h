#pragma once

namespace game {

/// The campaign stage being played.
class IProgressionService {
public:
    virtual ~IProgressionService() = default;
    /// The zero-based stage index.
    virtual int GetCurrentLevel() = 0;
};

}  // namespace game

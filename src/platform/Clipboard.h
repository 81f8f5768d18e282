#pragma once

// The system clipboard.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ServiceRecorder;

/// The system clipboard: one text shared with other programs.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(std::string_view text) = 0;
    /// Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
};

/// With `useSystem` the desktop's clipboard; without (the driver and tests), a clipboard of the
/// process's own, so nothing leaks into the desktop's. Either way each use is recorded in
/// `services/clipboard.jsonl` by its length alone, since a clipboard may hold anything.
class LocalClipboard final : public IClipboard {
public:
    LocalClipboard(std::filesystem::path dataFolder, bool useSystem);
    ~LocalClipboard() override;

    void SetText(std::string_view text) override;
    std::string GetText() const override;

private:
    std::unique_ptr<ServiceRecorder> _recorder;
    bool _useSystem;
    std::string _text;
};

}  // namespace platform

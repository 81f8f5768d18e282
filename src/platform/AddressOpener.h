#pragma once

// Opening web addresses and mail links with the system's handler.

#include <string>
#include <string_view>

namespace platform {

/// Opens a web address or a mail link with whatever the system uses for it.
class IAddressOpener {
public:
    virtual ~IAddressOpener() = default;
    /// False when the system could not open it (also logged).
    virtual bool Open(std::string_view address) = 0;
};

/// The system's browser or mail program. A window without a display (tests, the driver) has none
/// to hand the address to: it is logged and remembered instead, never opened.
class SystemAddressOpener final : public IAddressOpener {
public:
    bool Open(std::string_view address) override;
    const std::string& LastOpened() const { return _lastOpened; }

private:
    std::string _lastOpened;
};

}  // namespace platform

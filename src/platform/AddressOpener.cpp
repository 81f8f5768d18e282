/*
 * Hands an address to the system through SDL, or only logs it when SDL has no real video driver.
 */
#include "platform/AddressOpener.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <cstring>

namespace platform {

bool SystemAddressOpener::Open(std::string_view address) {
    // The copy ends in a null, which SDL_OpenURL needs and a string_view need not have.
    _lastOpened = std::string(address);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        engine::log::Info("Would open {} (no display to open it on)", address);
        return true;
    }
    if (SDL_OpenURL(_lastOpened.c_str()) != 0) {
        engine::log::Error("Could not open {}: {}", address, SDL_GetError());
        return false;
    }
    engine::log::Info("Opened {}", address);
    return true;
}

}  // namespace platform

#pragma once

// Sounds for objects that the container does not make.

#include <string_view>

namespace core {
class IAudioService;
}

/// Sounds for code that the container does not make (buttons' click sounds, say). The project's
/// start hands it the sound service; until then, and after that service has ended, requests are
/// dropped with a warning.
namespace core::AudioHelper {

void Initialize(IAudioService* service);
void Play(std::string_view id);
/// Lets go of `service` if it is the one in use: a service that ends calls this.
void Forget(const IAudioService& service);

}  // namespace core::AudioHelper

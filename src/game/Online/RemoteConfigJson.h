#pragma once

// The definition behind `FirebaseConfig<T>`'s parsing. Heavy: only sources include it, each
// instantiating `ParseJson` for the records it reads.

#include "core/SaveGame/SaveJson.h"
#include "game/Online/RemoteConfig.h"

namespace game::remote_config_detail {

template <typename T>
T ParseJson(std::string_view text) {
    return core::DeserializeSave<T>(text);
}

}  // namespace game::remote_config_detail

// The JSON mapping of the game's record, made once here so that no header carries it.
#include "core/SaveGame/SaveJson.h"
#include "game/SaveGame/Save.h"

template std::string core::SerializeSave<game::Save>(const game::Save&);
template game::Save core::DeserializeSave<game::Save>(std::string_view);

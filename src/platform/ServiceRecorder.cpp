#include "platform/ServiceRecorder.h"

#include "engine/base/Log.h"

#include <fstream>

namespace platform {

ServiceRecorder::ServiceRecorder(std::filesystem::path dataFolder, std::string name, std::size_t capBytes)
    : _path(dataFolder / "services" / (name + ".jsonl")), _capBytes(capBytes) {}

void ServiceRecorder::Record(std::string_view jsonObject) {
    std::lock_guard lock(_mutex);
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    const auto size = std::filesystem::file_size(_path, error);
    if (!error && size + jsonObject.size() + 1 > _capBytes) {
        auto older = _path;
        older += ".1";
        std::filesystem::rename(_path, older, error);
    }
    std::ofstream file(_path, std::ios::app | std::ios::binary);
    file << jsonObject << '\n';
    if (!file) engine::log::Warning("[Services] could not record to {}", _path.string());
}

}  // namespace platform

#pragma once

// The sounds of the game by id, as the audio configuration lists them.

#include "core/Audio/IAudioData.h"

#include <boost/describe/class.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace core {

/// The sounds of the game by id, as `config/AudioConfig.yaml` lists them.
class IAudioConfig {
public:
    virtual ~IAudioConfig() = default;
    /// The sound of `id`, or null after logging "Audio with ID <id> not found in AudioConfig.".
    virtual IAudioData* GetAudio(std::string_view id) const = 0;
    virtual const std::map<std::string, std::unique_ptr<IAudioData>, std::less<>>& GetAll() const = 0;
};

class AudioConfig final : public IAudioConfig {
public:
    AudioConfig() = default;
    AudioConfig(const AudioConfig&) = delete;  // the sounds are its own
    AudioConfig& operator=(const AudioConfig&) = delete;

    IAudioData* GetAudio(std::string_view id) const override;
    const std::map<std::string, std::unique_ptr<IAudioData>, std::less<>>& GetAll() const override {
        return _audioDataList;
    }

    /// For tests and tools that build a configuration in code.
    void Add(std::string id, std::unique_ptr<IAudioData> audio) {
        _audioDataList[std::move(id)] = std::move(audio);
    }

private:
    std::map<std::string, std::unique_ptr<IAudioData>, std::less<>> _audioDataList;

    BOOST_DESCRIBE_CLASS(AudioConfig, (IAudioConfig), (), (), (_audioDataList))
};

}  // namespace core

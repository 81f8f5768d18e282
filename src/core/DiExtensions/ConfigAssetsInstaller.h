#pragma once

// An installer that binds a list of configuration assets.

#include "engine/di/Context.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace core {

/// Binds a designer's list of configuration assets, each as an instance under its own type only.
/// The list names the files of `config/`; each must be a class registered with RAILHEAD_CONFIG.
class ConfigAssetsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

private:
    std::vector<std::string> _configs;

    BOOST_DESCRIBE_CLASS(ConfigAssetsInstaller, (engine::InstallerComponent), (), (), (_configs))
};

}  // namespace core

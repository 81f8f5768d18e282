/*
 * Answers the driver's `save` command with the live record as JSON, and gathers the environment
 * that the save service needs from the application. The command finds the service, replies with a
 * failure if there is none, and otherwise serializes the record and redacts its hidden members.
 */
#include "game/SaveGame/SaveDriveCommand.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/SaveGame/SaveJson.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"

namespace game {

std::string SaveDriveFields(SaveGameService& service) {
    const std::vector<std::string> hidden(Save::HiddenFromLog.begin(), Save::HiddenFromLog.end());
    return "{\"save\":" + core::savejson::Redact(core::SerializeSave(service.Save()), hidden) + "}";
}

SaveGameService* FindLiveSave(engine::World& world) {
    auto* project = engine::ProjectContext::Find(world);
    if (!project) return nullptr;
    auto& container = project->Container();
    if (auto* stack = container.TryResolve<core::DynamicDiContainerResolver>()) {
        // An empty stack has no container to ask, so this returns before `GetContainer`.
        if (stack->Depth() == 0) return nullptr;
        return stack->GetContainer().TryResolve<SaveGameService>();
    }
    return container.TryResolve<SaveGameService>();
}

void AddSaveDriveCommand(engine::Driver& driver, std::function<SaveGameService*()> find) {
    if (!find) find = [&driver] { return FindLiveSave(driver.App().World()); };
    driver.AddCommand("save", "save", [find = std::move(find)](const engine::Driver::Arguments&) {
        // Looked up on each call, so the command can be added before the save exists.
        SaveGameService* service = find();
        if (!service) return engine::DriveReply::Fail("the save is not loaded");
        return engine::DriveReply::Ok(SaveDriveFields(*service));
    });
}

core::SaveGameEnvironment MakeSaveGameEnvironment(engine::Application& application) {
    const auto& settings = application.Settings();
    // The callback keeps a reference to the application's preferences, which must outlive the
    // returned environment.
    return {application.DataFolder(),
            {settings.Company(), settings.Product(), settings.Identifier()},
            settings.Version(),
            [&preferences = application.Preferences()](std::string_view key, std::string_view value) {
                preferences.SetString(key, value);
            }};
}

}  // namespace game

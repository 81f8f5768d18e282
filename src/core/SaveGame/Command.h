#pragma once

// Commands: how features change the save and ask for it to be written.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace core {

/// What the save service needs of a root record: the change counter, the signed-in user and the
/// version the record was last loaded or created under. A plain record with these members.
template <typename T>
concept ISave = std::default_initializable<T> && requires(T& save) {
    { save.LastCommandID } -> std::same_as<std::uint64_t&>;
    { save.AuthenticationUserID } -> std::same_as<std::optional<std::string>&>;
    { save.Version } -> std::same_as<std::optional<std::string>&>;
};

/// One change to the save: a feature's repository builds it with the new values and hands it to
/// `ICommandApplier::ApplyCommands`, which gives it the record and runs `Execute` at once.
template <typename T>
class Command {
public:
    virtual ~Command() = default;

    /// Takes the record's change counter as this command's id and advances the counter by one.
    void InjectSave(T& save) {
        _save = &save;
        CommandID = save.LastCommandID;
        save.LastCommandID = CommandID + 1;
    }
    /// Copies the command's values into the record: one member or one dictionary entry.
    virtual void Execute() = 0;

    /// Whether applying this command asks for a write at once.
    virtual bool RequestsWrite() const = 0;

    std::uint64_t CommandID = 0;

protected:
    T& Save() const { return *_save; }

private:
    T* _save = nullptr;
};

/// A change that reaches the file with the next write request.
template <typename T>
class BatchCommand : public Command<T> {
public:
    bool RequestsWrite() const final { return false; }
};

/// A change whose application asks for a write at once.
template <typename T>
class ForceCommand : public Command<T> {
public:
    bool RequestsWrite() const final { return true; }
};

/// How features change the save. Commands are applied on the main thread, in array order.
template <typename T>
class ICommandApplier {
public:
    virtual ~ICommandApplier() = default;
    /// Applies each command in order: it takes its id, executes and is counted as pending. A
    /// command that throws has taken its id but is not pending, and the ones after it are not
    /// applied; the error goes to the caller.
    virtual void ApplyCommands(std::span<Command<T>* const> commands) = 0;
    /// Asks for a write; it is dropped when nothing is pending.
    virtual void SaveBatch() = 0;
    /// Commands applied and not yet covered by a finished write.
    virtual std::int32_t BatchCount() const = 0;
    /// The live record.
    virtual T& Save() = 0;

    /// Applies one command: what every repository does.
    void Apply(Command<T>&& command) {
        Command<T>* one[] = {&command};
        ApplyCommands(one);
    }
};

}  // namespace core

#pragma once

#include <string>
#include <utility>

namespace OrvaneEngine {

class ICommand {
public:
    virtual ~ICommand() = default;

    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

/// Marks the commands that stand for an event.
class IEventCommand {};

/// A named event as a command. It only carries its data: running it has no effect.
class CustomEventCommand : public ICommand, public IEventCommand {
public:
    std::string Key, Data;

    explicit CustomEventCommand(std::string tag) : Key(std::move(tag)) {}

    void Execute() override {}
    void Undo() override {}
    void SendCustomEvent() {}
};

}  // namespace OrvaneEngine

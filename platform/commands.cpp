/*
 * Maps command ids to a function to run and an optional query for the state. Run asks State first,
 * so a disabled or unknown command returns false without running.
 */
#include "platform/commands.h"

namespace platform {

void CommandTable::Add(CommandId id, std::function<void()> run,
                       std::function<CommandState()> update) {
    handlers_[id] = {std::move(run), std::move(update)};
}

CommandState CommandTable::State(CommandId id) const {
    const auto found = handlers_.find(id);
    if (found == handlers_.end())
        return {.enabled = false};
    return found->second.update ? found->second.update() : CommandState{};
}

bool CommandTable::Run(CommandId id) const {
    // An unknown id counts as disabled, so at() below finds its entry.
    if (!State(id).enabled)
        return false;
    // A copy, since the command may delete the table.
    const auto run = handlers_.at(id).run;
    run();
    return true;
}

}  // namespace platform

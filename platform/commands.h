#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/event.h"

namespace platform {

using CommandId = int;
inline constexpr CommandId kNoCommand = 0;

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

/// What menus, tool buttons and accelerators do. A command that is not in the table is disabled.
class CommandTable {
public:
    /// `update` is asked whenever the command is about to be shown or run.
    void Add(CommandId id, std::function<void()> run, std::function<CommandState()> update = {});
    CommandState State(CommandId id) const;
    /// False when the command is disabled.
    bool Run(CommandId id) const;
    /// True when the command was added, whatever its state.
    bool Has(CommandId id) const { return handlers_.contains(id); }

private:
    struct Handlers {
        std::function<void()> run;
        std::function<CommandState()> update;
    };
    std::map<CommandId, Handlers> handlers_;
};

/// With items, or marked so, it is a sub-menu; without a text, a separator.
struct MenuItem {
    std::string text = {};
    CommandId command = kNoCommand;
    std::vector<MenuItem> items = {};
    /// A sub-menu that shows even with no items.
    bool submenu = false;
    /// Of a sub-menu: false shows it grey, and it does not open. Items take theirs from the
    /// command table.
    bool enabled = true;
};
using Menu = std::vector<MenuItem>;

struct Accelerator {
    Key key;
    bool control;
    CommandId command;
};

}  // namespace platform

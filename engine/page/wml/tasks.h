// WML's tasks: finding the one that an element or an event is bound to, and running it.
#pragma once

#include "page/wml/variables.h"

enum class WmlTaskKind { None, Go, Prev, Refresh };

struct TWmlTask {
    WmlTaskKind kind = WmlTaskKind::None;  ///< also for a noop
    const TElementNode* element = nullptr;
    AttrId url = AttrId::Href;  ///< the attribute of `element` that says where to go
};

/// The task of an a, anchor or do.
TWmlTask TWmlTask_Of(const TElementNode& element);
/// The task of a card or an option for the event that an attribute such as "ontimer" names. A card
/// that binds none has its deck's template's.
TWmlTask TWmlTask_ForEvent(const TElementNode& element, AttrId event);

/// Sets the variables of the task's setvar elements.
void TWmlTask_SetVariables(TWmlScope& scope, const TWmlTask& task);
/// False when the card stays: the task leads nowhere, or it failed.
bool TWmlTask_Run(TWmlScope& scope, const TWmlTask& task);

// The timers of setTimeout and setInterval. All documents share one list.
#pragma once

#include <span>

#include "base/containers/list.h"
#include "base/containers/vector.h"
#include "base/status.h"
#include "script/heap/object.h"

struct TJsEnvironment;
struct TScriptDocState;

struct TDomTimer {
    uint32_t id = 0;
    TScriptDocState* owner = nullptr;   ///< of the window object that it was set on
    TScriptDocState* caller = nullptr;  ///< of the script that set it, where it runs
    Millis delay = 0;
    bool repeats = false;

    TJsValue code{};  ///< a function or a text
    TVector<TJsValue> arguments{};
    TVector<JsLocked> locks{};  ///< of the objects among those

    Tick deadline = 0;              ///< it is due once this has passed
    TJsContext* context = nullptr;  ///< while it runs
};

struct TDomTimerList {
    TList<TDomTimer> waiting;  ///< by deadline, and then in the order of their setting
    TList<TDomTimer> running;
    uint32_t lastId = 0;
};

/// `timer` brings its states, its delay and whether it repeats. Answers its id; 0 when out of
/// memory.
uint32_t TDomTimerList_Add(TDomTimerList& list, TDomTimer timer, const TJsValue& code,
                           std::span<const TJsValue> arguments);

/// Ends or re-arms the timers whose code has run, and starts at most one. Answers how soon the next
/// is due. An interval counts from the end of its last run.
Millis TDomTimerList_Tick(TDomTimerList& list);

/// Cancels a timer that `caller` may access. One that is running still finishes.
void TDomTimerList_RemoveById(TDomTimerList& list, uint32_t id, const TScriptDocState& caller);
/// Ends every timer that the state owns or has set.
void TDomTimerList_RemoveByOwner(TDomTimerList& list, const TScriptDocState& state);

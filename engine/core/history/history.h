// A window's back-and-forward history.
//
// Every entry has a tree with a node for each frame. A navigation inside one frame of a frameset
// makes an entry that shares the pages of all other frames with the one before it, and a move
// reloads just the frames whose pages differ.
#pragma once

#include <optional>

#include "base/charset/charset.h"
#include "base/strings/atom.h"
#include "dom/frame_calls.h"
#include "layout/canvas/control_request.h"

struct TFrame;
struct THistory;
struct THistoryFrameState;
struct TWindow;

struct THistoryEntry {
    THistoryEntry* older = nullptr;
    THistoryEntry* newer = nullptr;
    ScopedAtom url;  ///< of the top frame, with its fragment
    ScopedStr title;
    Charset titleCharset = Charset::Unknown;
    THistoryFrameState* root = nullptr;
};

enum class HistoryPhase { ListChanged, Moving };

/// Shared by the histories of all windows. The hooks are optional.
struct THistoryClass {
    int maxEntries = 10;
    int savedTextLimit = -1;  ///< bytes of form text in one entry; not positive: no limit
    void (*notifyHook)(THistory&, HistoryPhase) = nullptr;
    /// Sees an entry just before it is deleted.
    void (*entryFreeHook)(THistory&, THistoryEntry&) = nullptr;
    /// Makes a confirmed move in place of THistory_MoveTo.
    bool (*moveHook)(THistory&, int steps) = nullptr;
};

struct THistory {
    THistoryClass* historyClass = nullptr;
    TWindow* window = nullptr;
    THistoryEntry* oldest = nullptr;
    THistoryEntry* current = nullptr;
    int count = 0;
    bool currentIsReplaceable = false;  ///< it goes with the next load or move
    bool moving = false;                ///< a move awaits the host's answer
};

void THistory_Init(THistory& history, THistoryClass& historyClass, TWindow& window);
void THistory_Notify(THistory& history, HistoryPhase phase);
void THistory_DeleteEntry(THistory& history, THistoryEntry& entry);
void THistory_Clear(THistory& history);
void THistory_Trim(THistory& history, bool dropOlder, bool dropNewer);

/// Call it just before the frame's pending load replaces what it shows.
void THistory_RecordLoad(THistory& history, TFrame& frame);
bool THistory_SaveCurrent(THistory& history);

/// Asks for a move, towards newer entries when positive. The pages that will go receive "unload",
/// then the host is asked with HostMsg_ConfirmHistoryMove.
bool THistory_Go(THistory& history, int steps);
bool THistory_GoConfirmed(THistory& history, int steps, bool accepted);
/// Moves at once, as far as there are entries.
bool THistory_MoveTo(THistory& history, int steps);

/// Null past either end.
THistoryEntry* THistory_GetEntryAt(const THistory& history, int steps);
/// The same, with the current entry's URL and title brought up to date first.
const THistoryEntry* THistory_GetEntryInfo(THistory& history, int steps);
/// 0 when they are the same, -1 when `a` is newer, else 1.
int THistory_CompareOrder(const THistoryEntry& a, const THistoryEntry& b);

/// Whether the controls of the frame's page are to take their values from the history.
bool THistory_HasFormValues(THistory& history, const TFrame& frame);
/// For a control of a restored page, by its place among the document's forms and their controls.
/// An option passes FormControlKind::Option, its select's index and its own index in that.
std::optional<TSavedFormValue> THistory_FindFormValue(THistory& history, const TFrame& frame,
                                                      FormControlKind kind, int formIndex,
                                                      int controlIndex, int optionIndex = 0);

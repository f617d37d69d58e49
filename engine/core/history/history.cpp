// The list of entries, and recording loads in it.
#include "core/history/history.h"

#include "core/browser.h"
#include "core/history/frame_state.h"

namespace {

constexpr ResourceFlags kUnrecordedLoads =
    kHistoryMoveFlags | ResourceFlags{ResourceFlag::SubResource, ResourceFlag::Frame,
                                      ResourceFlag::InlineFrame, ResourceFlag::Reload,
                                      ResourceFlag::NeverShare,  ResourceFlag::Local};

/// Links a new entry after the current one and makes it current.
void THistory_InsertEntry(THistory& history, THistoryEntry& entry) {
    entry.older = history.current;
    if (entry.older)
        entry.newer = std::exchange(entry.older->newer, &entry);
    else
        history.oldest = &entry;
    if (entry.newer)
        entry.newer->older = &entry;
    history.current = &entry;
    ++history.count;
}

/// Makes a new entry current in place of the entries that were newer than the current one.
void THistory_AppendEntry(THistory& history, THistoryEntry& entry) {
    while (history.current && history.current->newer)
        THistory_DeleteEntry(history, *history.current->newer);
    THistory_InsertEntry(history, entry);
}

void THistory_RemoveOldest(THistory& history) {
    if (history.oldest)
        THistory_DeleteEntry(history, *history.oldest);
}

bool SaveUrlAndTitle(THistory& history, THistoryEntry& entry) {
    TFrame& top = *history.window->topFrame;
    if (!top.shown)
        return true;
    if (!entry.url)
        entry.url.reset(TResourceHandle_GetFullUrl(*top.shown));
    if (TStrHandle_View(entry.title).empty() && top.title) {
        entry.title.reset(TStrHandle_Dup(top.title));
        entry.titleCharset = TDocument_GetCharset(top.document);
    }
    return entry.url && (entry.title || !top.title);
}

enum class EntryPart : bool { UrlAndTitle, Whole };

/// Gives the entry the shown page's URL and title where it lacks them and, for the whole entry, the
/// state of every frame. False when out of memory.
bool THistory_SaveEntry(THistory& history, THistoryEntry& entry, EntryPart part) {
    return SaveUrlAndTitle(history, entry) &&
           (part == EntryPart::UrlAndTitle ||
            THistory_SaveFrameStates(history, entry.root, *history.window->topFrame));
}

bool LiesInInlineFrame(const TFrame& frame) {
    return frame.flags.has(FrameFlag::Inline) || (frame.parent && LiesInInlineFrame(*frame.parent));
}

bool LoadsSamePageAgain(const TFrame& frame) {
    if (!frame.shown)
        return false;
    const TResource& shown = *frame.shown->resource;
    const TResource& pending = *frame.pending->resource;
    return shown.url == pending.url && shown.method == HttpMethod::Get &&
           pending.method == HttpMethod::Get &&
           TStrHandle_View(frame.shown->fragment) == TStrHandle_View(frame.pending->fragment);
}

/// The entry that follows the current one when `frame` loads a new page; null when out of memory.
THistoryEntry* THistory_NewEntry(THistory& history, const TFrame& frame) {
    Owned<THistoryEntry> entry{TMem_New<THistoryEntry>()};
    if (entry && frame.parent && history.current) {
        THistoryFrameState* root = history.current->root;
        const THistoryFrameState* changed = THistory_FindFrameState(root, frame);
        if (!changed || !(entry->root = THistory_CopyFrameStates(*root, changed)))
            return nullptr;
    }
    return entry.release();
}

}  // namespace

void THistory_Init(THistory& history, THistoryClass& historyClass, TWindow& window) {
    history.historyClass = &historyClass;
    history.window = &window;
}

void THistory_Notify(THistory& history, HistoryPhase phase) {
    if (const auto hook = history.historyClass->notifyHook)
        hook(history, phase);
}

void THistory_DeleteEntry(THistory& history, THistoryEntry& entry) {
    if (const auto hook = history.historyClass->entryFreeHook)
        hook(history, entry);
    (entry.older ? entry.older->newer : history.oldest) = entry.newer;
    if (entry.newer)
        entry.newer->older = entry.older;
    if (history.current == &entry)
        history.current = nullptr;
    --history.count;
    THistory_FreeFrameStateTree(entry.root);
    TMem_Delete(&entry);
}

void THistory_Clear(THistory& history) {
    while (history.oldest)
        THistory_DeleteEntry(history, *history.oldest);
    history.currentIsReplaceable = false;
}

void THistory_Trim(THistory& history, bool dropOlder, bool dropNewer) {
    if (THistoryEntry* current = history.current) {
        while (dropOlder && current->older)
            THistory_DeleteEntry(history, *current->older);
        while (dropNewer && current->newer)
            THistory_DeleteEntry(history, *current->newer);
    }
    THistory_Notify(history, HistoryPhase::ListChanged);
}

bool THistory_SaveCurrent(THistory& history) {
    return history.current && THistory_SaveEntry(history, *history.current, EntryPart::Whole);
}

void THistory_RecordLoad(THistory& history, TFrame& frame) {
    const int maxEntries = history.historyClass->maxEntries;
    if (maxEntries < 1 || frame.pendingFlags.hasAny(kUnrecordedLoads) || LiesInInlineFrame(frame))
        return;
    const bool replaceable = frame.pendingFlags.has(ResourceFlag::SavedPage);
    if (LoadsSamePageAgain(frame) && replaceable == history.currentIsReplaceable)
        return;

    THistory_SaveCurrent(history);
    THistoryEntry* entry = THistory_NewEntry(history, frame);
    if (!entry)
        return;
    THistoryEntry* left = history.current;
    if (replaceable)
        THistory_InsertEntry(history, *entry);
    else
        THistory_AppendEntry(history, *entry);
    if (std::exchange(history.currentIsReplaceable, replaceable) && left)
        THistory_DeleteEntry(history, *left);
    while (history.count > maxEntries && entry->older)
        THistory_RemoveOldest(history);
    THistory_Notify(history, HistoryPhase::ListChanged);
}

THistoryEntry* THistory_GetEntryAt(const THistory& history, int steps) {
    THistoryEntry* entry = history.current;
    for (; entry && steps > 0; --steps)
        entry = entry->newer;
    for (; entry && steps < 0; ++steps)
        entry = entry->older;
    return entry;
}

const THistoryEntry* THistory_GetEntryInfo(THistory& history, int steps) {
    if (history.current)
        THistory_SaveEntry(history, *history.current, EntryPart::UrlAndTitle);
    return THistory_GetEntryAt(history, steps);
}

int THistory_CompareOrder(const THistoryEntry& a, const THistoryEntry& b) {
    if (&a == &b)
        return 0;
    for (const THistoryEntry* older = a.older; older; older = older->older) {
        if (older == &b)
            return -1;
    }
    return 1;
}

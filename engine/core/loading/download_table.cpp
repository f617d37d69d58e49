/*
 * Follows transfers that go to the host or a handler instead of a document. TDownloadTable_Start
 * picks a handler and adds an item, and the engine's tick then moves it from Waiting through
 * Arriving to Finished, calling the handler's hooks on the way. Items point to their handler in
 * the table's own list, so handlers must outlive items. Cancelling takes effect in two steps: the
 * handle goes at once, the item with the next tick.
 */
#include "core/loading/download_table.h"

#include <algorithm>

#include "base/strings/str.h"
#include "core/browser.h"
#include "core/loading/progress.h"

namespace {

// The state is set before the hook runs, so the hook sees the new one and a cancellation by it is
// not overwritten.
void Advance(TDownloadTable& table, TDownloadItem& item, DownloadState state,
             bool (*hook)(TDownloadTable&, TDownloadItem&)) {
    item.state = state;
    if (hook && !hook(table, item))
        TDownloadTable_CancelItem(table, item);
}

/// A new item, waiting for the data of `handle`; null when out of memory.
TDownloadItem* TDownloadTable_AddItem(TDownloadTable& table, TDownloadHandler& handler,
                                      TResourceHandle& handle) {
    return TList_Append(table.items, {.handle = &handle, .handler = &handler});
}

void TDownloadTable_StepItem(TDownloadTable& table, TDownloadItem& item) {
    if (!item.handle)
        return;
    // One reading serves the whole step. A transfer that is already finished therefore passes from
    // Waiting to Finished in a single call, with both hooks called in order.
    const ResourceFlags flags = TResourceHandle_GetFlags(*item.handle);
    if (item.state == DownloadState::Waiting &&
        flags.hasAny(ResourceFlag::HasBuffer | ResourceFlag::Finished))
        Advance(table, item, DownloadState::Arriving, item.handler->onStart);
    // Also leaves when onStart has just cancelled the item, since its state is then no longer
    // Arriving.
    if (item.state != DownloadState::Arriving || !flags.has(ResourceFlag::Finished))
        return;
    Advance(table, item, DownloadState::Finished, item.handler->onEnd);
    // The handle is tested again because onEnd may have cancelled the item and dropped it. Failed
    // and aborted transfers reach onEnd too, but their URLs are not marked as visited.
    if (item.handle && !flags.hasAny(ResourceFlag::Failed | ResourceFlag::Aborted))
        TVisitedStore_AddNow(table.engine->browserWindows.visited,
                             TResourceHandle_GetUrl(*item.handle), {});
}

}  // namespace

void TDownloadTable_Init(TDownloadTable& table, TBrowser& engine) {
    table.engine = &engine;
}

void TDownloadTable_Finalize(TDownloadTable& table) {
    // Items go before handlers, since they point to them. A handler's finalize hook thus runs when
    // no item is left.
    for (TDownloadItem& item : table.items)
        TDownloadTable_CancelItem(table, item);
    TList_Clear(table.items);
    for (TDownloadHandler& handler : table.handlers) {
        if (handler.finalize)
            handler.finalize(table, handler);
    }
    TList_Clear(table.handlers);
}

bool TDownloadTable_RegisterHandler(TDownloadTable& table, const TDownloadHandler& handler) {
    // Inserting after null puts the handler at the front, so that a later registration is found
    // before an earlier one.
    return TList_InsertAfter(table.handlers, nullptr, handler) != nullptr;
}

bool TDownloadTable_RegisterHostHandler(TDownloadTable& table, MimeType type,
                                        std::string_view suffixes, DownloadReport report) {
    TDownloadHandler handler{.type = type, .suffixes = suffixes};
    if (report == DownloadReport::AtStart) {
        handler.onStart = [](TDownloadTable& owner, TDownloadItem& item) {
            return TBrowser_PostDownload(*owner.engine, item);
        };
    } else {
        handler.onEnd = [](TDownloadTable& owner, TDownloadItem& item) {
            return TBrowser_PostDownloadEnd(*owner.engine, item);
        };
    }
    TLoadHandlerRegistry& registry = table.engine->loadHandlers;
    TLoadHandler* download = TLoadHandlerRegistry_GetDownloadHandler(registry);
    // Binding the type to the registry's download handler is what sends such content to this
    // table.
    return download && TDownloadTable_RegisterHandler(table, handler) &&
           TLoadHandlerRegistry_SetHandler(registry, type, download);
}

// An exact type wins over a suffix, and a suffix over a handler for Unknown, which takes whatever
// is left. Within each rank the latest registration wins.
TDownloadHandler* TDownloadTable_FindHandler(TDownloadTable& table, const TResourceHandle& handle) {
    const MimeType type = TResourceHandle_GetContentType(handle);
    const std::string_view path = TUrl_Parse(TAtom_View(TResourceHandle_GetUrl(handle))).path;
    TDownloadHandler* bySuffix = nullptr;
    TDownloadHandler* forAnyType = nullptr;
    for (TDownloadHandler& handler : table.handlers) {
        // Two undetected types are no match; such content can still be matched by its suffix.
        if (handler.type == type && type != MimeType::Undetected)
            return &handler;
        if (!bySuffix && TFileName_ExtensionInList(path, handler.suffixes))
            bySuffix = &handler;
        if (!forAnyType && handler.type == MimeType::Unknown)
            forAnyType = &handler;
    }
    return bySuffix ? bySuffix : forAnyType;
}

Status TDownloadTable_Start(TDownloadTable& table, TResourceHandle& handle) {
    TDownloadHandler* handler = TDownloadTable_FindHandler(table, handle);
    if (!handler)
        return Status::NotFound;
    return TDownloadTable_AddItem(table, *handler, handle) ? Status::Ok : Status::OutOfMemory;
}

Millis TDownloadTable_Tick(TDownloadTable& table) {
    for (TDownloadItem& item : table.items) {
        // Removal waits until here, so a cancelled item stays valid for the hook or caller that
        // cancelled it.
        if (item.state == DownloadState::Cancelled)
            TList_Remove(table.items, &item);
        else
            TDownloadTable_StepItem(table, item);
    }
    // Downloads ask for no tick of their own; the waits of the network poll set the pace.
    return kTickIdle;
}

void TDownloadTable_CancelItem(TDownloadTable& table, TDownloadItem& item) {
    item.state = DownloadState::Cancelled;
    TResourceHandle_Drop(std::exchange(item.handle, nullptr));
    // Messages still queued for the item must go before the item does.
    TBrowser_DropHostMsgsForDownload(*table.engine, item);
}

TResourceHandle* TDownloadTable_GetItemResource(const TDownloadItem& item) {
    return item.handle;
}

int TDownloadTable_CountItems(const TDownloadTable& table) {
    return table.items.count;
}

bool TFileName_ExtensionInList(std::string_view name, std::string_view list) {
    const size_t dot = name.rfind('.');
    // A name without a dot, or ending in one, has no extension. The text compared below is thus
    // never empty, and empty entries, as between the comma and space of "gif, jpg", match nothing.
    if (dot == name.npos || dot + 1 == name.size())
        return false;
    while (!list.empty()) {
        const size_t end = std::min(list.find_first_of(" ,"), list.size());
        if (TStr_EqualsNoCase(list.substr(0, end), name.substr(dot + 1)))
            return true;
        // Removes the entry and its separator, without going past the end. For "gif jpg" the first
        // pass removes 4 characters, and the second removes the 3 that are left.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

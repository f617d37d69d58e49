// Transfers of content that the engine does not show.
#pragma once

#include <string_view>

#include "base/containers/list.h"
#include "base/status.h"
#include "net/mime_types.h"

struct TBrowser;
struct TDownloadItem;
struct TDownloadTable;
struct TResourceHandle;

/// Takes content by its type or, failing that, by the extension of its URL. The hooks are optional.
struct TDownloadHandler {
    MimeType type = MimeType::Undetected;  ///< Undetected matches no type
    std::string_view suffixes = {};        ///< separated by spaces; must outlive the table
    /// Once, when data starts to arrive; false cancels the item.
    bool (*onStart)(TDownloadTable&, TDownloadItem&) = nullptr;
    /// Once, when the transfer has ended; false cancels the item.
    bool (*onEnd)(TDownloadTable&, TDownloadItem&) = nullptr;
    void (*finalize)(TDownloadTable&, TDownloadHandler&) = nullptr;
    void* data = nullptr;
};

enum class DownloadState { Waiting, Arriving, Finished, Cancelled };

/// A finished item stays, with its bytes, until the host cancels it.
struct TDownloadItem {
    DownloadState state = DownloadState::Waiting;
    TResourceHandle* handle = nullptr;
    TDownloadHandler* handler = nullptr;
};

struct TDownloadTable {
    TBrowser* engine = nullptr;
    TList<TDownloadHandler> handlers;  ///< the latest first
    TList<TDownloadItem> items;
};

void TDownloadTable_Init(TDownloadTable& table, TBrowser& engine);
void TDownloadTable_Finalize(TDownloadTable& table);

bool TDownloadTable_RegisterHandler(TDownloadTable& table, const TDownloadHandler& handler);

enum class DownloadReport { AtStart, AtEnd };

/// Makes content of `type`, or with `suffixes`, a download that the host learns of through
/// HostMsg_Download or HostMsg_DownloadEnd.
bool TDownloadTable_RegisterHostHandler(TDownloadTable& table, MimeType type,
                                        std::string_view suffixes, DownloadReport report);

TDownloadHandler* TDownloadTable_FindHandler(TDownloadTable& table, const TResourceHandle& handle);
/// Takes the handle over when it answers Ok; NotFound when no handler matches.
Status TDownloadTable_Start(TDownloadTable& table, TResourceHandle& handle);
Millis TDownloadTable_Tick(TDownloadTable& table);

/// Ends the transfer and drops its bytes. The item itself goes with the next tick.
void TDownloadTable_CancelItem(TDownloadTable& table, TDownloadItem& item);
TResourceHandle* TDownloadTable_GetItemResource(const TDownloadItem& item);
int TDownloadTable_CountItems(const TDownloadTable& table);

/// Whether the text after the name's last '.' is in the list, in any case.
bool TFileName_ExtensionInList(std::string_view name, std::string_view list);

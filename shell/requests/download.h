// Saving content that the engine does not show.
#pragma once

struct TDownloadItem;

/// Asks the user where to save the item, and keeps it pending or cancels it.
void Shell_OfferDownload(TDownloadItem& item);
/// Transfers the pending item, if there is one, behind a progress dialog. The host's tick calls it.
void Shell_RunPendingDownload();

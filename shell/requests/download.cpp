// The shell fetches a download again itself, into the file that the user chose. A file that it
// replaces is moved aside first, and comes back unless the new one arrived whole.
#include "shell/requests/download.h"

#include "base/port/file.h"
#include "base/port/system.h"
#include "core/browser.h"
#include "core/loading/download_table.h"
#include "core/loading/network.h"
#include "net/http/http_stream.h"
#include "net/resource/resource.h"
#include "net/resource/resource_handle.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/form.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/lists/favorites.h"
#include "shell/lists/folder_combos.h"
#include "shell/lists/helper_apps.h"
#include "shell/requests/download_dialogs.h"

namespace {

// Runs a download in two phases joined by the record `pending`. Shell_OfferDownload asks for a
// place to save, and the save dialog fills in the target and moves an older file aside;
// Shell_RunPendingDownload later opens a progress dialog that requests the same address again.
// That dialog copies the request out of the engine's item, cancels the item, and then moves a
// state machine on by one step per timer firing until it is Finished or Ended. A finished transfer
// deletes the backup, and any other end puts it back.
constexpr std::string_view kCaption = "Download";
constexpr int kLongestName = 210;
constexpr size_t kReceiveBuffer = 8192;
// In milliseconds, and counted from the last new byte, so a slow transfer may take far longer in
// total.
constexpr Millis kStallTimeout = 30'000;
constexpr char kBackupMark = '_';
constexpr platform::BoxStyle kAskBox{platform::BoxButtons::OkCancel,
                                     platform::BoxIcon::Exclamation};
constexpr platform::BoxStyle kAskCancelBox{platform::BoxButtons::OkCancel,
                                           platform::BoxIcon::Exclamation, true};

/// The request in hand, between the save dialog and the transfer.
struct PendingDownload {
    // Not owned. Null means that nothing waits to be transferred, whatever the other fields hold.
    TDownloadItem* item = nullptr;
    std::string target;
    std::string backup;  ///< Where an older file of the target's name waits; empty without one.
    int64_t size = kUnknownLength;
} pending;

std::string ProposedName(TUrl url) {
    std::string_view path = TAtom_View(url);
    path = path.substr(0, path.find_first_of("?#"));
    std::string name = Shell_AddressToWide(path.substr(path.rfind('/') + 1));
    return name;
}

/// Beside the target, a name that nothing has yet: a backup must never replace another file.
std::string FreeBackupName(const std::string& folder, const std::string& name) {
    // The folder is joined without a separator, so it must end in one. With "a.txt" the first try
    // is "_a.txt", and if that is taken, "__a.txt".
    std::string backup = folder + kBackupMark + name;
    while (platform::FileExists(backup))
        backup.insert(folder.size(), 1, kBackupMark);
    return backup;
}

// Callers close the transfer first, which removes the partial file and frees the name. The
// backup's name is forgotten only once the move has worked.
void RestoreBackup() {
    if (!pending.backup.empty() && platform::MoveFile(pending.backup, pending.target))
        pending.backup.clear();
}

}  // namespace

CDownloadSaveDlg::CDownloadSaveDlg(const std::string& proposedName, MimeType type, int64_t size)
    : Dialog{kCaption},
      type_{*this, Shell_MimeTypeName(type)},
      size_{*this, size < 1 ? std::string{"Unknown"} : std::to_string(size)},
      contentSize_{size} {
    name_.SetText(proposedName);
    name_.SetLimit(kLongestName);
    location_.onLocationChosen = [this] { OnLocationSelEndOk(); };
    platform::Form{*this}
        .Text("Select location to save to.")
        .Field("Name :", name_)
        .Field("Type :", type_)
        .Field("Size :", size_, "byte")
        .Field("Folder :", folder_)
        .Field("Location :", location_)
        .Buttons({&ok_, &cancel_});
}

void CDownloadSaveDlg::OnInitDialog() {
    location_.FillLocations();
    // Called by hand, so that the folder list has a root before the user has picked any location.
    OnLocationSelEndOk();
    name_.SetFocus();
}

void CDownloadSaveDlg::OnLocationSelEndOk() {
    folder_.SetRoot(location_.GetSelectedRoot());
}

// Each check that fails returns without ending the dialog, so the user can correct the entry and
// try again. Nothing on disk is touched before the overwrite question is answered with OK.
void CDownloadSaveDlg::OnSave() {
    const std::string folder = folder_.GetSelectedPath();
    if (!Shell_FolderExists(folder))
        return Shell_ReportUnwritable();
    const auto name = Shell_CheckFileName(name_.Text(), kCaption);
    if (!name)
        return;
    const std::string target = folder + *name;
    // With an unknown size, or when the free space cannot be told, the check is skipped. With 5000
    // bytes announced, 4096 free are refused and 5000 accepted. An older file's room is not
    // counted in, since that file stays as the backup during the transfer.
    if (contentSize_ > 0) {
        const auto space = platform::FreeSpace(folder);
        if (space && *space < static_cast<uint64_t>(contentSize_)) {
            Shell_MessageBox("Insufficient memory to save the file.", kCaption, kWarningBox);
            return;
        }
    }
    // Harmless if the user then declines to overwrite: `pending.item` is still null, and a later
    // attempt sets both fields anew.
    pending.target = target;
    pending.backup.clear();
    if (platform::FileExists(target)) {
        if (!Shell_MessageBox("A file with that\nname already exists.\nOK to overwrite?", kCaption,
                              kAskBox))
            return;
        const std::string backup = FreeBackupName(folder, *name);
        if (!platform::MoveFile(target, backup)) {
            Shell_MessageBox("Cannot delete file.\nCheck another application for not using it.",
                             "Download Error", kWarningBox);
            return;
        }
        // Recorded only after the move succeeded, so RestoreBackup has nothing to move when no
        // file was set aside.
        pending.backup = backup;
    }
    EndDialog(platform::kDialogOk);
}

// `file_` is declared before `target_` and so is initialized first; it reads the path before the
// path is moved from. Keep that order in the class.
CDownloadDlg::CDownloadDlg(std::string target, int64_t expected)
    : Dialog{kCaption}, file_{*this, target}, target_{std::move(target)}, expected_{expected} {
    platform::Form{*this}
        .Text("Downloading...")
        .Add(file_)
        .Row({&received_, &slash_, &total_})
        .Add(progress_)
        .Buttons({&cancel_});
}

CDownloadDlg::~CDownloadDlg() {
    timer_.Stop();
    CloseTransfer();
}

void CDownloadDlg::OnInitDialog() {
    TPlat_ShowSoftKeyboard(false);
    total_.SetText(expected_ > 0 ? std::to_string(expected_) : "Unknown");
    progress_.SetProgress(0, expected_);
    // The stall clock starts before the request does. Waiting for the response head counts too,
    // because only received bytes renew it.
    lastProgress_ = TPlat_GetTickCount();
    running_ = true;
    BeginTransfer();
}

void CDownloadDlg::BeginTransfer() {
    TBrowser& engine = Shell_GetEngine();
    // The request must be copied before the item is cancelled. After that, `resource` is only
    // compared with null and must not be dereferenced.
    TResourceHandle* resource = TDownloadTable_GetItemResource(*pending.item);
    if (resource)
        TakeContentInfo(*resource->resource);
    TDownloadTable_CancelItem(engine.downloads, *pending.item);
    // With the item cleared, a further call of Shell_RunPendingDownload returns at once while this
    // dialog is up.
    pending.item = nullptr;
    if (!resource || !StartRequest(engine)) {
        FreeStrings();
        // CloseTransfer deletes only a file that is still open here, hence the separate delete
        // after it. The timer was never started, so this path must clean up and report by itself.
        CloseTransfer();
        (void)TFile_Delete(target_);
        RestoreBackup();
        Shell_ReportUnwritable();
        return EndDialog(platform::kDialogCancel);
    }
    timer_.Start(0, [this] { OnTimer(); });
}

void CDownloadDlg::TakeContentInfo(const TResource& resource) {
    content_.url.reset(TAtom_Retain(resource.url));
    content_.method = resource.method;
    content_.referrer.reset(TAtom_Retain(resource.referrer));
    content_.bodyKind = resource.requestBodyKind;
    if (resource.requestBody)
        content_.body.emplace(resource.requestBodyText());
}

// The file is opened before anything is sent, so an unwritable target costs no request. The state
// stays None or becomes Failed unless every step succeeds.
bool CDownloadDlg::StartRequest(TBrowser& engine) {
    buffer_.resize(kReceiveBuffer);
    // The comma runs Fail, which returns nothing, and then yields false as the result.
    if (!OpenOutputFile())
        return Fail(TransferResult::FileFailure), false;
    THttpHandler& http = engine.network->http;
    stream_.reset(THttpStream_Create(http.context));
    if (!stream_)
        return Fail(TransferResult::OutOfMemory), false;
    // The engine's own choice of secure protocols, as for the page that offered the download.
    const THttpRequest request{.method = content_.method,
                               .url = content_.url.get(),
                               .referrer = content_.referrer.get(),
                               .version = http.version,
                               .secureVersions = http.secureVersions};
    if (THttpStream_Start(*stream_, request) != NetStatus::Ok)
        return false;
    if (content_.body &&
        THttpStream_SetBody(*stream_, content_.bodyKind, *content_.body) != NetStatus::Ok)
        return false;
    state_ = TransferState::WaitingForHead;
    return true;
}

bool CDownloadDlg::OpenOutputFile() {
    output_ = TFile_Open(target_, kFileOverwrite);
    return output_ != TFile::None;
}

bool CDownloadDlg::WriteBlock(Bytes block) {
    if (TFile_Write(output_, block) == static_cast<int64_t>(block.size()))
        return true;
    Fail(TransferResult::FileFailure);
    return false;
}

// Only marks the failure, so it can be called in the middle of a step. The next RunStep discards
// the file and moves on to Ended.
void CDownloadDlg::Fail(TransferResult result) {
    result_ = result;
    state_ = TransferState::Failed;
}

void CDownloadDlg::PollResponse() {
    // A pending status leaves the state alone, and the next firing polls again.
    const NetStatus status = THttpStream_PollHead(*stream_);
    if (status == NetStatus::Ok)
        state_ = TransferState::HeadReceived;
    else if (!NetStatus_IsPending(status))
        Fail(TransferResult::NetworkFailure);
}

void CDownloadDlg::ReadHead() {
    if (!THttpStream_HasStatus(*stream_)) {
        // The read with an empty buffer drives the stream on without taking body bytes. If there
        // is still no status afterwards, the state stays and the next firing tries again.
        size_t count = 0;
        const NetStatus status = THttpStream_ReadBody(*stream_, {}, count);
        if (status != NetStatus::Ok && !NetStatus_IsPending(status))
            return Fail(TransferResult::NetworkFailure);
        if (!THttpStream_HasStatus(*stream_))
            return;
    }
    // An error page or a redirect is no part of the file.
    const auto code = static_cast<int>(THttpStream_GetStatus(*stream_));
    if (code < static_cast<int>(HttpStatus::Ok) || code >= kFirstNonSuccessStatus)
        return Fail(TransferResult::NetworkFailure);
    // A value below 1 counts as no announced length in ReadBody.
    totalCount_ = THttpStream_GetContentLength(*stream_);
    state_ = TransferState::ReceivingBody;
}

// Takes at most one buffer per step, so the dialog stays responsive. Received bytes are written
// before the status is judged, because the last block may come together with the end.
void CDownloadDlg::ReadBody() {
    size_t count = 0;
    const NetStatus status = THttpStream_ReadBody(*stream_, buffer_, count);
    if (status != NetStatus::Ok && !NetStatus_IsPending(status))
        return Fail(TransferResult::NetworkFailure);
    if (count > 0) {
        if (!WriteBlock(std::span{buffer_}.first(count)))
            return;
        receivedCount_ += static_cast<int64_t>(count);
    }
    // With 1000 bytes announced, an end after 600 fails, while 1000 received complete the body
    // even if the stream is still pending. Without an announced length only the stream's end
    // completes it, and the count received becomes the total.
    const bool announced = totalCount_ > 0;
    if (status == NetStatus::Ok) {
        // The end came before the announced length: the connection was cut.
        if (announced && receivedCount_ < totalCount_)
            return Fail(TransferResult::NetworkFailure);
        totalCount_ = receivedCount_;
        state_ = TransferState::BodyComplete;
    } else if (announced && receivedCount_ >= totalCount_) {
        state_ = TransferState::BodyComplete;
    }
}

// True asks for another firing, even after a failure: Failed needs one step to discard the file,
// and Ended then returns false.
bool CDownloadDlg::RunStep() {
    switch (state_) {
    case TransferState::None: return false;
    case TransferState::WaitingForHead: PollResponse(); break;
    case TransferState::HeadReceived: ReadHead(); break;
    case TransferState::ReceivingBody: ReadBody(); break;
    case TransferState::BodyComplete:
        // Resetting the handle keeps CloseTransfer and the destructor from closing the file again
        // or deleting it.
        TFile_Close(std::exchange(output_, TFile::None));
        state_ = TransferState::Finished;
        break;
    case TransferState::Failed:
    case TransferState::Cancelled:
        DiscardOutputFile();
        state_ = TransferState::Ended;
        break;
    case TransferState::Finished:
    case TransferState::Ended: return false;
    }
    return true;
}

void CDownloadDlg::DiscardOutputFile() {
    if (output_ == TFile::None)
        return;
    TFile_Close(std::exchange(output_, TFile::None));
    (void)TFile_Delete(target_);
}

// May be called repeatedly: the destructor calls it again after OnTimer or BeginTransfer has done
// so.
void CDownloadDlg::CloseTransfer() {
    if (output_ != TFile::None && state_ != TransferState::Finished)
        DiscardOutputFile();
    stream_.reset();
}

void CDownloadDlg::OnTimer() {
    // Stopped during the step and restarted only after ShowProgress, so no further step is due
    // while its cancel question is open.
    timer_.Stop();
    if (RunStep()) {
        ShowProgress();
        timer_.Start(0, [this] { OnTimer(); });
        return;
    }
    const bool saved = state_ == TransferState::Finished;
    FreeStrings();
    CloseTransfer();
    if (!saved) {
        RestoreBackup();
        // A confirmed cancel also gets here as Ended, but with the result Success, and so shows no
        // error.
        if (state_ == TransferState::Ended && result_ != TransferResult::Success)
            Shell_MessageBox(result_ == TransferResult::OutOfMemory   ? "Insufficient memory."
                             : result_ == TransferResult::FileFailure ? "Cannot save file."
                                                                      : "Cannot read data.",
                             "Download Error", kStopBox);
        return EndDialog(platform::kDialogCancel);
    }
    // The older file is given up only now, when the new one is complete and closed.
    if (!pending.backup.empty() && platform::DeleteFile(pending.backup))
        pending.backup.clear();
    EndDialog(platform::kDialogOk);
}

void CDownloadDlg::ShowProgress() {
    if (receivedCount_ != shown_) {
        shown_ = receivedCount_;
        received_.SetText(std::to_string(shown_));
        progress_.SetProgress(shown_, expected_ > 0 ? expected_ : totalCount_);
        // Any new byte renews the stall clock. A transfer that has already failed is left out
        // below, so its first reason is kept.
        lastProgress_ = TPlat_GetTickCount();
    } else if (running_ && state_ != TransferState::Failed &&
               TPlat_MillisSince(lastProgress_) >= kStallTimeout) {
        Fail(TransferResult::NetworkFailure);
        // The next step turns Failed into Ended and comes back here; without this the stall would
        // be raised a second time.
        running_ = false;
    }
    if (cancelRequested_ && running_) {
        if (Shell_MessageBox("Cancel downloading?", kCaption, kAskCancelBox)) {
            // Success here means that there is no error to report; the state Cancelled is what
            // discards the file.
            result_ = TransferResult::Success;
            state_ = TransferState::Cancelled;
            running_ = false;
        } else {
            // Otherwise the question would return with every step.
            cancelRequested_ = false;
        }
    }
}

namespace {

/// Only a downloaded file goes to a helper application, and only when the user agrees.
void OfferToOpen(const std::string& path) {
    std::string application;
    if (!Shell_FindHelperApp(Shell_GetBrowserHost().builtinTypes, path, application)) {
        Shell_MessageBox("Download completed.", kCaption, kInformationBox);
        return;
    }
    const std::string question =
        "Donwload completed.\nTo open this file, tap [OK].\n\n"
        "Application : " +
        application + "\nFile name : " + path.substr(path.find_last_of("/\\") + 1);
    // The application is started only after OK, and the error box appears only if that start
    // fails.
    if (Shell_MessageBox(question, "Start Application", kOkCancelBox) && !Shell_OpenWithShell(path))
        Shell_MessageBox("Cannot execute the application.", "Execution error", kStopBox);
}

}  // namespace

void Shell_OfferDownload(TDownloadItem& item) {
    // The page stays, so the location bar shows its address again in place of the download's.
    Shell_GetMainFrame().ResetLocationBar();
    TBrowser& engine = Shell_GetEngine();
    // Only one download can wait. The same item offered again is not cancelled, since it is about
    // to be used.
    if (pending.item && pending.item != &item)
        TDownloadTable_CancelItem(engine.downloads, *pending.item);
    pending = {};
    TResourceHandle* handle = TDownloadTable_GetItemResource(item);
    if (!handle) {
        TDownloadTable_CancelItem(engine.downloads, item);
        return;
    }
    const TResource& resource = *handle->resource;
    const int64_t size = resource.body.announced;
    CDownloadSaveDlg dialog{ProposedName(resource.url), TResourceHandle_GetContentType(*handle),
                            size};
    const int answer = dialog.DoModal();
    if (answer != platform::kDialogOk) {
        TDownloadTable_CancelItem(engine.downloads, item);
        return;
    }
    // Set last, after the dialog was accepted, because this pointer is what lets
    // Shell_RunPendingDownload start.
    pending.item = &item;
    pending.size = size;
}

void Shell_RunPendingDownload() {
    // While host messages are waiting the download stays pending, and a later call starts it.
    if (!pending.item || TBrowser_GetHostMsgCount(Shell_GetEngine()) > 0)
        return;
    CDownloadDlg dialog{pending.target, pending.size};
    // Copied because `pending` is cleared before the user is asked about opening the file.
    const std::string saved = pending.target;
    const bool completed = dialog.DoModal() == platform::kDialogOk;
    pending = {};
    if (completed)
        OfferToOpen(saved);
}

// The dialogs of a download: where to save it, and its progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/http/http_stream.h"
#include "net/mime_types.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "shell/lists/folder_combos.h"
#include "shell/requests/soft_keyboard_edit.h"

struct TBrowser;
struct TResource;
enum class TFile : int32_t;

/// Ends with kDialogOk once a path was accepted; an older file of its name has been moved aside.
class CDownloadSaveDlg : public platform::Dialog {
public:
    /// A size below 1 is unknown.
    CDownloadSaveDlg(const std::string& proposedName, MimeType type, int64_t size);

protected:
    void OnInitDialog() override;

private:
    void OnLocationSelEndOk();
    void OnSave();

    CSoftKeyboardEdit name_{*this};
    platform::Label type_;
    platform::Label size_;
    CFolderCombo folder_{*this};
    CLocationCombo location_{*this};
    platform::Button ok_{*this, "OK", [this] { OnSave(); }};
    platform::Button cancel_{*this, "Cancel", [this] { EndDialog(platform::kDialogCancel); }};
    int64_t contentSize_;
};

enum class TransferState {
    None,
    WaitingForHead,
    HeadReceived,
    ReceivingBody,
    BodyComplete,
    Finished,
    Failed,
    Cancelled,  ///< The user confirmed it.
    Ended,      ///< After a failure or a cancel.
};

enum class TransferResult { Success, OutOfMemory, NetworkFailure, FileFailure };

/// The first status that is no success.
inline constexpr int kFirstNonSuccessStatus = 300;

/// What the engine's resource says of the request, taken before its download item is cancelled.
struct DownloadContent {
    ScopedAtom url;
    HttpMethod method = HttpMethod::Get;
    ScopedAtom referrer;
    BodyKind bodyKind = BodyKind::Unspecified;
    std::optional<std::string> body;  ///< A copy of the request's body; may hold NULs.
};

/// Fetches the pending download into its file, one step a tick. Ends with kDialogOk when the file
/// arrived whole; otherwise nothing of it is left and an older file is back.
class CDownloadDlg : public platform::Dialog {
public:
    CDownloadDlg(std::string target, int64_t expected);
    ~CDownloadDlg() override;

protected:
    void OnInitDialog() override;
    /// Only asks; the question comes with the next step.
    void OnCancel() override { cancelRequested_ = true; }

private:
    void BeginTransfer();
    void TakeContentInfo(const TResource& resource);
    void FreeStrings() { content_ = {}; }
    [[nodiscard]] bool StartRequest(TBrowser& engine);
    [[nodiscard]] bool OpenOutputFile();
    /// False, with the transfer failed, when the file did not take every byte.
    bool WriteBlock(Bytes block);
    void Fail(TransferResult result);
    void PollResponse();
    void ReadHead();
    void ReadBody();
    /// False once the transfer has ended.
    bool RunStep();
    void DiscardOutputFile();
    void CloseTransfer();
    void OnTimer();
    void ShowProgress();

    platform::Label file_;
    platform::Label received_{*this, "0"};
    platform::Label slash_{*this, "/"};
    platform::Label total_{*this};
    platform::ProgressBar progress_{*this};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
    platform::Timer timer_;

    std::string target_;
    int64_t expected_;
    DownloadContent content_;
    ScopedHttpStream stream_;
    TFile output_{-1};
    std::vector<uint8_t> buffer_;
    TransferState state_ = TransferState::None;
    TransferResult result_ = TransferResult::Success;
    int64_t receivedCount_ = 0;
    int64_t totalCount_ = 0;
    int64_t shown_ = 0;
    Tick lastProgress_{};
    bool cancelRequested_ = false;
    bool running_ = false;
};

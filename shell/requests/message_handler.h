#pragma once

#include "core/host/message.h"

class CBrowserHost;
class CScriptDlg;
struct TDownloadItem;

/// Answers the engine's requests: it asks or tells the user, does the shell's share, and replies.
class CHostMessageHandler {
public:
    explicit CHostMessageHandler(CBrowserHost& host) : host_{host} {}

    /// The caller frees the message afterwards.
    void Handle(THostMsg& message);

private:
    THostAnswer Answer(THostMsg& message);

    bool OnLoadRequest(const THostMsg& message);
    /// The user is not asked.
    bool OnConfirmHistoryMove();
    void OnDownload(TDownloadItem& item);
    /// The engine has fetched what it announced; the shell keeps nothing of it.
    void OnDownloadEnd(TDownloadItem& item);
    void OnAuthenticate(THostMsg& message);
    void OnScriptAlert(const THostMsg& message);
    bool OnScriptConfirm(const THostMsg& message);
    void OnScriptPrompt(THostMsg& message);
    THostAnswer OnOpenWindow(const THostMsg& message);
    bool OnCloseWindow(const THostMsg& message);
    void OnFrameChanged(const THostMsg& message);
    void OnConnectRequest(ConnectState state);
    void Connect();
    /// True for OK.
    bool RunScriptDialog(CScriptDlg& dialog, TFrame* frame);

    // See error_reports.cpp.
    void OnLoadError(const TLoadErrorMsg& error);
    void OnXmlError();
    void OnWmlError(const TWmlErrorMsg& error);
    void OnDocumentError(const TDocumentErrorMsg& error);
    void ReportError(std::string_view type, std::string_view caption, std::string_view advice = {});

    CBrowserHost& host_;
};

// The questions and reports that the engine queues for its host.
//
// The engine never calls the host to ask something: it posts a message and carries on. The host
// takes one message at a time, answers it at most once with TBrowser_ReplyHostMsg or gives it up
// with THostMsg_Abandon, and then frees its copy with THostMsg_Free.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/strings/atom.h"
#include "base/strings/str_handle.h"
#include "layout/canvas/graphics_funcs.h"
#include "net/resource/resource.h"
#include "net/resource/resource_request.h"
#include "security/cert/cert_problems.h"

struct TBrowser;
struct TCacheEntry;
struct TCertList;
struct TCertListSet;
struct TCookieJar;
struct TDownloadItem;
struct TFrame;
struct THostMsg;
struct THttpLoad;
struct TScriptDialog;
struct TSslConnection;
struct TWindow;

enum THostMsgKind : int {
    HostMsg_None = -1,

    // Questions.
    HostMsg_LoadRequest,
    HostMsg_ConfirmHistoryMove,
    HostMsg_ConfirmCookie,
    HostMsg_ConfirmRedirect,
    HostMsg_ConfirmPost,
    HostMsg_Authenticate,
    HostMsg_ConfirmCertificate,
    HostMsg_SelectCertificate,
    HostMsg_ScriptAlert,
    HostMsg_ScriptConfirm,
    HostMsg_ScriptPrompt,
    HostMsg_OpenWindow,
    HostMsg_CloseWindow,

    // Reports; their answers are not read.
    HostMsg_Download,
    HostMsg_DownloadEnd,
    HostMsg_NetworkNotify,
    HostMsg_FrameNotify,
    HostMsg_FrameChanged,
    HostMsg_ConnectRequest,
    HostMsg_LoadError,
    HostMsg_XmlError,
    HostMsg_WmlError,
    HostMsg_DocumentError,
    HostMsg_FrameText,
    HostMsg_FocusChanged,
    HostMsg_ElementNotify,
    HostMsg_ObjectNotify,

    /// This kind and all above it belong to the host.
    HostMsg_FirstCustom = 101,
};

/// The host's answer. A default one refuses whatever was asked. Texts are copied by the reply.
struct THostAnswer {
    static constexpr int kNoCertificate = -1;

    bool accepted = false;
    std::string_view user = {};        ///< Authenticate
    std::string_view password = {};    ///< Authenticate
    std::string_view text = {};        ///< ScriptPrompt
    int certificate = kNoCertificate;  ///< SelectCertificate: the index of the chosen list
    /// OpenWindow: the new window's top frame; `accepted` then loads the request into it.
    TFrame* frame = nullptr;
};

enum class WindowOrigin {
    Link,  ///< a link or form aimed at a new window
    Plugin = 4,
    Script = 8,
};

enum class CloseReason {
    User = 1,    ///< the user closes the window
    Script = 2,  ///< a page wants to; the host should ask the user
};

enum class FrameChange { DocumentOrTitle = 1, LoadEnded = 2 };
enum class ConnectState { LoadsStarted, NetworkNeeded, LoadsEnded };
enum class WmlErrorKind { AccessDenied = 2, BadVariable = 3, EndlessLoop = 4 };
enum class ErrorScope { Engine, Window, Frame, FrameResource };

enum class DocumentError {
    OutOfMemory,
    OutOfMemoryForImages,
    PageTooLarge,
    UnknownScheme,
    UnhandledContent,
    MixedContent,
    FormValuesTooLarge,
    RequiredInputEmpty,
    FileUnreadable,  ///< a file that a form was to send
};

// The payloads. A message owns every atom, string, certificate list and request in its payload.

struct TLoadRequestMsg {
    TFrame* opener;
    TResourceRequest request;
};

struct THistoryMoveMsg {
    int steps;
    TUrl currentUrl;
    TUrl targetUrl;
};

struct TCookieMsg {
    TCookieJar* jar;
    TUrl url;
    TStrHandle cookie;
};

struct TRedirectMsg {
    THttpLoad* load;
    HttpStatus status;
    ResourceFlags requestKind;
    TUrl url;
    TUrl target;
};

struct TRepostMsg {
    THttpLoad* load;
    TUrl url;
    TStrHandle data;
};

struct TAuthenticateMsg {
    THttpLoad* load;
    bool forProxy;
    bool digest;
    TStrHandle challenge;
    TStrHandle realm;
    TUrl url;
    TAtom* proxyHost;
    int proxyPort;
};

struct TCertificateMsg {
    TSslConnection* connection;
    CertProblems problems;  ///< the host may narrow these to what it showed before it replies
    TCertList* chain;
};

struct TSelectCertificateMsg {
    TSslConnection* connection;
    TCertListSet* candidates;
};

struct TScriptDialogMsg {
    TScriptDialog* dialog;
    TStrHandle text;
    TStrHandle defaultText;
};

struct TOpenWindowMsg {
    TAtom* name;
    TAtom* features;
    WindowOrigin origin;
    bool hasRequest;
    TResourceRequest request;
    TScriptDialog* dialog;
};

struct TNetworkNotifyMsg {
    TUrl url;
    uint32_t progressBit;
};

struct TFrameNotifyMsg {
    TUrl url;
    LoadPhase phase;
};

struct TLoadErrorMsg {
    NetStatus error;
    HttpStatus httpStatus;
    TUrl url;
    ResourceFlags requestKind;
    bool handled;  ///< the requester copes with the failure itself, as for an image
};

struct TXmlError {
    TStrHandle text;
    int line;
    int column;
    TUrl url;
};

struct TWmlErrorMsg {
    WmlErrorKind kind;
    TUrl url;         ///< AccessDenied: the deck
    TUrl referrer;    ///< AccessDenied: where the user came from
    TStrHandle text;  ///< AccessDenied: the allowed domain; BadVariable: the reference
    TStrHandle path;  ///< AccessDenied: the allowed path
};

struct TDocumentErrorMsg {
    ErrorScope scope;
    DocumentError error;
    TUrl url;
    size_t requestedSize;  ///< for the two memory errors
};

/// An input's value does not match its format.
struct TFrameTextMsg {
    TStrHandle mask;
    TStrHandle value;
};

struct TFocusChangedMsg {
    THostFocus now;
    THostFocus before;
    TFrame* previousFrame;
};

struct TElementNotifyMsg {
    TUrl url;
    TAtom* name;
    TStrHandle text;
};

struct TCustomMsg {
    void* data;  ///< a copy of the poster's block
    bool (*reply)(TBrowser&, THostMsg&, const THostAnswer&);
    void (*release)(THostMsg&);  ///< runs before the copy is freed
};

/// Copied by value into and out of the queue; `kind` says which payload is in use.
struct THostMsg {
    explicit THostMsg(THostMsgKind ofKind = HostMsg_None) : kind(ofKind), openWindow{} {}

    THostMsgKind kind;
    /// Tells the requester that no answer will come.
    void (*abandon)(THostMsg&) = nullptr;
    bool settled = false;  ///< it has been answered or abandoned

    TBrowser* engine = nullptr;
    /// Whom the message is about, where that is a window or a frame, and the host's side of them.
    TWindow* window = nullptr;
    TFrame* frame = nullptr;
    THostWindow* hostWindow = nullptr;
    THostPage* hostPage = nullptr;

    union {
        TOpenWindowMsg openWindow;  ///< the largest, so that a new message is all zero
        TLoadRequestMsg loadRequest;
        THistoryMoveMsg historyMove;
        TCookieMsg cookie;
        TRedirectMsg redirect;
        TRepostMsg repost;
        TAuthenticateMsg authenticate;
        TCertificateMsg certificate;
        TSelectCertificateMsg selectCertificate;
        TScriptDialogMsg script;  ///< ScriptAlert, ScriptConfirm, ScriptPrompt
        CloseReason closeReason;
        TDownloadItem* download;  ///< Download, DownloadEnd
        TNetworkNotifyMsg networkNotify;
        TFrameNotifyMsg frameNotify;
        FrameChange frameChange;
        ConnectState connectState;
        TLoadErrorMsg loadError;
        TXmlError xmlError;
        TWmlErrorMsg wmlError;
        TDocumentErrorMsg documentError;
        TFrameTextMsg frameText;
        TFocusChangedMsg focusChanged;
        TElementNotifyMsg elementNotify;
        TAtom* objectText;  ///< ObjectNotify
        TCustomMsg custom;
    };
};

/// Empties a message without freeing anything.
void THostMsg_Init(THostMsg& msg);
/// Abandons the message if it is still open, frees what it owns and empties it, so freeing twice is
/// harmless.
void THostMsg_Free(THostMsg& msg);
/// Runs the abandon callback, unless the message was answered or abandoned before.
void THostMsg_Abandon(THostMsg& msg);

int TBrowser_GetHostMsgCount(const TBrowser& engine);
/// Copies the message at `index`, leaving it and all it owns in the queue.
bool TBrowser_PeekHostMsg(TBrowser& engine, int index, THostMsg& out);
/// Moves the message at `index` out of the queue; the caller must free it.
bool TBrowser_TakeHostMsg(TBrowser& engine, int index, THostMsg& out);
/// Acts on the host's answer to a message that it took. False when that failed.
bool TBrowser_ReplyHostMsg(TBrowser& engine, THostMsg& msg, const THostAnswer& answer);

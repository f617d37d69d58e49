// Telling the user why a page cannot be shown.
#include "shell/app/host.h"
#include "shell/frame/message_box.h"
#include "shell/requests/message_handler.h"

namespace {

// Turns error messages from the engine into a warning box and stops all windows. Each handler maps
// its error code to a short type text, by table for load errors and by switch for the others, and
// passes it to ReportError, which lets only the first error of a period through. Running out of
// memory in a document takes another path: it sets a flag on the host and shows no box here.
constexpr std::string_view kWarningCaption = "Browser Warning";
constexpr std::string_view kCheckConnection = "Check connection.\n";

// Searched from the top by OnLoadError, where the first match wins. A status without an entry is
// reported as "unknown", so a new status needs a line here to get its own text.
constexpr struct {
    NetStatus error;
    std::string_view type;
    // Empty unless given; it becomes a line of its own above the type.
    std::string_view advice = {};
} kLoadErrors[] = {
    {NetStatus::Failed, "Generic"},
    {NetStatus::OutOfMemory, "No memory"},
    {NetStatus::BadHostName, "DNS invalid value is specified", kCheckConnection},
    {NetStatus::ResolverFailed, "DNS no server is specified", kCheckConnection},
    {NetStatus::ResolverTimeout, "DNS timeout", kCheckConnection},
    {NetStatus::HostNotFound, "DNS host is not found", kCheckConnection},
    {NetStatus::NoSocket, "TCP open", kCheckConnection},
    {NetStatus::ConnectFailed, "TCP connect", kCheckConnection},
    {NetStatus::ReceiveFailed, "TCP read", kCheckConnection},
    {NetStatus::SendFailed, "TCP write", kCheckConnection},
    {NetStatus::TunnelRefused, "SSL connect"},
    {NetStatus::HandshakeFailed, "SSL handshake"},
    {NetStatus::SecureReceiveFailed, "SSL read"},
    {NetStatus::SecureSendFailed, "SSL write"},
    {NetStatus::SendTimeout, "HTTP request timeout"},
    {NetStatus::ReceiveTimeout, "HTTP response timeout"},
    {NetStatus::NotCachedOffline, "Content does not exist in cache"},
    {NetStatus::NoContent, "Content in cache is expired"},
    {NetStatus::UnknownAuthScheme, "Unknown Authentication type"},
    {NetStatus::MissingChallenge, "No Authentication header"},
    {NetStatus::MissingRealm, "Unknown Authentication format"},
    {NetStatus::BadRedirect, "Unknown Redirect format"},
    {NetStatus::RedirectRefused, "Redirection is canceled"},
    {NetStatus::RequestLineTooLong, "HTTP request header is too big"},
    {NetStatus::RequestBodyTooBig, "HTTP request body is too big"},
    {NetStatus::ResponseHeadTooLong, "HTTP response header is too big"},
    {NetStatus::TooManyInterimResponses, "HTTP too many 100 continues"},
    {NetStatus::FileNotFound, "file open error"},
    {NetStatus::FileReadFailed, "file open error"},
    {NetStatus::SizeLimitExceeded, "content is too big"},
    {NetStatus::EmptyErrorResponse, "no content"},
    {NetStatus::TooManyRedirects, "too many redirection"},
    {NetStatus::TooManyAuthAttempts, "too many authentication"},
};

std::string_view TypeOf(WmlErrorKind kind) {
    switch (kind) {
    case WmlErrorKind::AccessDenied: return "WML Access Denied";
    case WmlErrorKind::BadVariable: return "WML Invalid variable reference";
    case WmlErrorKind::EndlessLoop: return "WML Infinite loop";
    }
    // Reached by a value outside the cases above. With no default in the switch, a compiler can
    // warn about a kind that was added but not handled.
    return "WML Unknown";
}

// Returns a string rather than a view because the default case builds its text: an unlisted error
// of value 42 gives "error 42".
std::string TypeOf(DocumentError error) {
    switch (error) {
    case DocumentError::PageTooLarge: return "contents total is too big";
    case DocumentError::UnknownScheme: return "bad url";
    case DocumentError::UnhandledContent: return "bad mimetype";
    case DocumentError::MixedContent: return "HTTPS/HTTP inclusion in HTTP/HTTPS document";
    case DocumentError::FormValuesTooLarge: return "Input history sizeover";
    case DocumentError::RequiredInputEmpty: return "There's empty input, input required";
    case DocumentError::FileUnreadable: return "file open error";
    default: return "error " + std::to_string(static_cast<int>(error));
    }
}

}  // namespace

void CHostMessageHandler::ReportError(std::string_view type, std::string_view caption,
                                      std::string_view advice) {
    // Sets the flag and tests its old value in one go, so follow-up errors of the same period
    // neither stop the windows again nor open another box.
    if (std::exchange(host_.period.errorReported, true))
        return;
    host_.StopAllWindows();
    // HostNotFound gives "Cannot read page.", then "Check connection.", a blank line and "Type:DNS
    // host is not found". Without advice the blank line follows the first line directly.
    Shell_MessageBox(
        std::string{"Cannot read page. \n"}.append(advice).append("\nType:").append(type), caption,
        kWarningBox);
}

void CHostMessageHandler::OnLoadError(const TLoadErrorMsg& error) {
    for (const auto& known : kLoadErrors) {
        if (known.error == error.error)
            return ReportError(known.type, kWarningCaption, known.advice);
    }
    ReportError("unknown", kWarningCaption);
}

void CHostMessageHandler::OnXmlError() {
    ReportError("XML SAX Error", kWarningCaption);
}

void CHostMessageHandler::OnWmlError(const TWmlErrorMsg& error) {
    ReportError(TypeOf(error.kind), kWarningCaption);
}

void CHostMessageHandler::OnDocumentError(const TDocumentErrorMsg& error) {
    if (error.error == DocumentError::OutOfMemory ||
        error.error == DocumentError::OutOfMemoryForImages) {
        // `errorReported` is left untouched here, so this case does not silence another error of
        // the same period.
        host_.lowMemoryPending = true;
        host_.StopAllWindows();
    } else {
        // The temporary string lives until ReportError returns, which is long enough for the view
        // taken of it.
        ReportError(TypeOf(error.error), "Browser Error");
    }
}

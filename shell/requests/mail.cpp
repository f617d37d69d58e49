/*
 * Keeps "mailto:" links away from the engine and turns them into a mail for the platform's
 * composer or for a command line that the user has set. A URL meets the filter first, and one with
 * another scheme goes straight on to the engine. Otherwise the link is parsed into a Mail, the
 * user is asked, and a program is started only after OK. The filter's answer is false for such a
 * link whether the user agrees, refuses or has the handling of these links switched off.
 */
#include "shell/requests/mail.h"

#include <algorithm>

#include "base/strings/str.h"
#include "net/mailto.h"
#include "net/url.h"
#include "platform/process.h"
#include "shell/app/app.h"
#include "shell/app/command_words.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"

using platform::Mail;

namespace {

// The first row that matches wins, so a name that begins with another one would have to stand
// before it. None of these does.
constexpr struct {
    std::string_view name;
    std::string Mail::*field;
} kPlaceholders[] = {{"%to", &Mail::to},
                     {"%subject", &Mail::subject},
                     {"%cc", &Mail::cc},
                     {"%bcc", &Mail::bcc},
                     {"%body", &Mail::body}};

Mail ParseMail(std::string_view url) {
    using enum MailField;
    TMailtoFields fields;
    TMailtoFields_Init(fields, {To, Cc, Bcc, Subject, Body});
    TUrl_ParseMailto(fields, url, true);
    // A line break in a header field would begin another field.
    const auto line = [&](MailField field) {
        std::string text = Shell_AddressToWide(fields[field]);
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        return text;
    };
    // The values go by position, so their order must stay that of Mail's members. The body keeps
    // its line breaks, since it is not a header field.
    Mail mail{line(To), line(Cc), line(Bcc), line(Subject), Shell_AddressToWide(fields[Body])};
    // A link may name several receivers with commas: "a,b" becomes "a;b".
    std::replace(mail.to.begin(), mail.to.end(), ',', ';');
    return mail;
}

// Goes through the word once and does not look again at what it inserted: a subject that contains
// "%to" stays as it is. With the subject "Hi", "-s%subject" gives "-sHi"; a "%" that starts no
// known name is copied like any other character.
std::string Substitute(std::string_view word, const Mail& mail) {
    std::string result;
    while (!word.empty()) {
        const auto* found =
            std::find_if(std::begin(kPlaceholders), std::end(kPlaceholders),
                         [&](const auto& row) { return word.starts_with(row.name); });
        const bool isPlaceholder = found != std::end(kPlaceholders);
        result += isPlaceholder ? std::string_view{mail.*found->field} : word.substr(0, 1);
        word.remove_prefix(isPlaceholder ? found->name.size() : 1);
    }
    return result;
}

// The template is split before the link's fields go in, so that they cannot add arguments.
bool Shell_LaunchMailProgram(const Mail& mail) {
    if (!Shell_GetPref().useUserMail)
        return platform::ComposeMail(mail);
    std::vector<std::string> arguments = Shell_SplitCommand(Shell_GetPref().userMailCommandLine);
    // Starts at 1, so that the program's own name is not subject to substitution.
    for (size_t i = 1; i < arguments.size(); ++i)
        arguments[i] = Substitute(arguments[i], mail);
    return platform::StartProgram(arguments);
}

std::string QuestionAbout(const Mail& mail) {
    if (mail.cc.empty() && mail.bcc.empty())
        return "Starting e-mail application.\nContinue?";
    return "Starting e-mail application with address below in CC/BCC of mail.  Continue?\n--" +
           (mail.cc.empty() ? "" : "\nCc:" + mail.cc) +
           (mail.bcc.empty() ? "" : "\nBcc:" + mail.bcc);
}

void Shell_AskAndStartMail(const Mail& mail) {
    // Shown whole, or a long list of copies would hide the blind ones.
    if (platform::MessageBox(QuestionAbout(mail), "Start Application", kOkCancelBox) ==
            platform::BoxAnswer::Ok &&
        !Shell_LaunchMailProgram(mail))
        Shell_MessageBox("Cannot start e-mail application.", "Execution error", kWarningBox);
}

}  // namespace

bool Shell_FilterLoadRequest(std::string_view url) {
    // The parsed scheme is compared with its colon.
    if (!TStr_EqualsNoCase(TUrl_Parse(url).scheme, "mailto:"))
        return true;
    if (Shell_GetPref().useMailto)
        Shell_AskAndStartMail(ParseMail(url));
    return false;
}

/*
 * Puts questions about cookies, redirects, repeated posts and certificates to the user in message
 * boxes and returns the choice. Texts are converted for display first, and those that a page can
 * make long are also shortened. The certificate check works from a table, whose rows say which
 * problems end the matter at once and which the user may accept. The choice of a client
 * certificate shows no box.
 */
#include "shell/requests/questions.h"

#include "security/cert/cert_list.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"

namespace {

// Includes the equals sign, which is skipped where there is no name to put before it.
constexpr std::string_view kMask = "=***";

// The order of the rows is the order of the questions. A row may cover several bits with one text;
// a fatal row leaves the user no choice.
constexpr struct CertificateProblem {
    CertProblems bits;
    bool fatal;
    std::string_view text;
} kCertificateProblems[] = {
    {{CertProblem::IssuerNotCa, CertProblem::KeyUsage},
     true,
     "Server Certificate not valid.\n(Basic constraints error)\n"},
    {CertProblem::BadSignature, true, "Certificate not valid.\n\n(Fail to verify)\n"},
    {CertProblem::RootNotFound, false,
     "Certificate not valid.\n"
     "(The issuer of root certificate is not registered in the certificate database)\n"},
    {CertProblem::RootNotTrusted, false,
     "Certificate not valid.\n(The root certificate is not valid in the certificate database)\n"},
    {CertProblem::RootExpired, false, "Certificate not valid.\n(Root certificate has expired)\n"},
    {CertProblem::HostMismatch, false,
     "Server certificate not valid.\n(CN is not identical to the host name)\n"},
    {CertProblem::Expired, false, "Certificate not valid.\n(This certificate has expired)\n"},
};

std::string Shown(TUrl url) {
    return Shell_AddressToWide(TAtom_View(url));
}

// Works in characters, not bytes: of a text of 250 characters the first 100 are kept, followed by
// five dots.
std::string Cut(const std::string& text) {
    constexpr size_t kLongest = 100;
    if (platform::CountCharacters(text) < kLongest)
        return text;
    return std::string{platform::FirstCharacters(text, kLongest)} + ".....";
}

/// A multipart body or one in another form has no "name=" to show.
std::string MaskValues(std::string_view data) {
    if (data.starts_with("--") || data.find('=') == std::string_view::npos)
        return std::string{kMask.substr(1)};
    std::string masked;
    while (!data.empty()) {
        const std::string_view field = data.substr(0, data.find('&'));
        data.remove_prefix(std::min(data.size(), field.size() + 1));
        // A field without an equals sign is left out, as its text cannot be told from a value:
        // "a=1&b&c=2" becomes "a=***&c=***".
        if (const size_t equals = field.find('='); equals != std::string_view::npos)
            masked.append(masked.empty() ? "" : "&").append(field.substr(0, equals)).append(kMask);
    }
    return masked;
}

bool Refuse(std::string_view text) {
    Shell_MessageBox(text, "SSL Error", kStopBox);
    return false;
}

}  // namespace

bool OnConfirmCookie(const TCookieMsg& question) {
    const std::string cookie = Shell_AddressToWide(TStrHandle_View(question.cookie));
    return Shell_MessageBox(
        "Accept Cookie?\nURL : " + Shown(question.url) + "\nCookie : " + Cut(cookie), "Cookie",
        kYesNoBox);
}

bool OnConfirmRedirect(const TRedirectMsg& question) {
    return Shell_MessageBox(
        "URL : " + Shown(question.url) + "\nRedirectTo : " + Cut(Shown(question.target)),
        "Redirect", kYesNoBox);
}

bool OnConfirmPost(const TRepostMsg& question) {
    const std::string fields = Shell_AddressToWide(MaskValues(TStrHandle_View(question.data)));
    return Shell_MessageBox(
        "Re-send data to show the page. This results in sending the same data twice.\n"
        "Re-send data?\nURL : " +
            Shown(question.url) + "\nPostData : " + Cut(fields),
        "Automatic Post", kYesNoBox);
}

bool OnConfirmCertificate(TCertificateMsg& question) {
    constexpr platform::BoxStyle kQuestionBox{platform::BoxButtons::YesNo,
                                              platform::BoxIcon::Exclamation};
    const auto problems = question.problems;
    // Starts with all problems and loses the bits of each row. What remains has no text in the
    // table, and is refused below rather than passed over.
    CertProblems unexplained = problems;
    for (const CertificateProblem& problem : kCertificateProblems) {
        unexplained = unexplained.without(problem.bits);
        if (problem.fatal && problems.hasAny(problem.bits)) {
            // Narrowed to what the text is about: if only KeyUsage of the first row's two bits was
            // set, only KeyUsage stays.
            question.problems = problems & problem.bits;
            return Refuse(problem.text);
        }
    }
    // A question that names no problem is refused as well.
    if (problems.empty() || !unexplained.empty())
        return Refuse("Server certificate not valid.\n");

    // Fatal problems have returned by now, so these are all open to consent, and one No ends the
    // round. With HostMismatch and Expired set, the host name is asked about first; Yes there and
    // No to the second leaves only Expired in the message. If all are accepted, the message keeps
    // its problems unchanged.
    for (const CertificateProblem& problem : kCertificateProblems) {
        if (problems.hasAny(problem.bits) &&
            !Shell_MessageBox(std::string{problem.text} + "\nContinue? \n", "SSL Warning",
                              kQuestionBox)) {
            question.problems = problem.bits;
            return false;
        }
    }
    return true;
}

int OnSelectCertificate(const TSelectCertificateMsg& question) {
    const auto first = TCertListSet_FirstOffered(*question.candidates);
    return first ? static_cast<int>(*first) : THostAnswer::kNoCertificate;
}

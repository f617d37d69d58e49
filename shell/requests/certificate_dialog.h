// The viewer of the server certificate of the current page.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/edit.h"
#include "security/cert/certificate.h"

struct TCertList;

class CCertificateDlg : public platform::Dialog {
public:
    /// Shows the first certificate of the list.
    explicit CCertificateDlg(const TCertList& chain);

    // The sections of the description, in its order; each appends its lines, ended by CR LF.
    static void AppendVersion(const TCertificate& certificate, std::string& text);
    static void AppendSignatureAlgorithm(const TCertificate& certificate, std::string& text);
    /// The serial number, as it is encoded.
    static void AppendFingerprint(const TCertificate& certificate, std::string& text);
    static void AppendIssuer(const TCertificate& certificate, std::string& text);
    /// The validity is kept in UTC, and said so.
    static void AppendValidFrom(const TCertificate& certificate, std::string& text);
    static void AppendValidTo(const TCertificate& certificate, std::string& text);
    static void AppendSubject(const TCertificate& certificate, std::string& text);
    static void AppendKeyBits(const TCertificate& certificate, std::string& text);

protected:
    void OnInitDialog() override;

private:
    static void BuildDescription(platform::Edit& description, const TCertificate& certificate);
    void OnDescriptionSetFocus();

    const TCertList& chain_;
    platform::Label title_{*this};
    platform::Label address_{*this};
    platform::Edit description_{*this, platform::EditStyle::Paragraph};
};

/// The text that the viewer shows for a certificate, its lines ended by CR LF.
std::string Shell_DescribeCertificate(const TCertificate& certificate);
/// A value of a name as text, decoded by its string type; control characters and bytes that do
/// not decode are shown as "\xNN", so that nothing of a forged name is hidden.
std::string Shell_ShowNameValue(DerTag stringType, Bytes value);

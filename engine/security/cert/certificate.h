// X.509 certificates of versions 1 to 3, and revocation lists. A parsed record points into the
// DER that it was read from.
#pragma once

#include <array>
#include <optional>

#include "base/flags.h"
#include "security/cert/cert_name.h"
#include "security/crypto/rsa.h"

enum class KeyUsage : uint8_t {
    DigitalSignature = 0x01,
    NonRepudiation = 0x02,
    KeyEncipherment = 0x04,
    DataEncipherment = 0x08,
    KeyAgreement = 0x10,
    KeyCertSign = 0x20,
    CrlSign = 0x40,
    EncipherOnly = 0x80,
};
DECLARE_FLAGS(KeyUsage);

enum class KeyPurpose : uint8_t {
    ServerAuth = 0x01,
    ClientAuth = 0x02,
    CodeSigning = 0x04,
    EmailProtection = 0x08,
    TimeStamping = 0x10,
    OcspSigning = 0x20,
};
DECLARE_FLAGS(KeyPurpose);

enum class CaFlag : uint8_t { Unstated, Ca, NotCa };

struct TPolicyQualifier {
    enum class Kind : uint8_t { PracticeStatement, UserNotice, Other };
    Kind kind = Kind::Other;
    Bytes text;  ///< The statement's address, or the organization that a notice refers to.
    Bytes explicitText;
};

struct TCertPolicy {
    Bytes oid;
    size_t qualifierCount = 0;
    std::array<TPolicyQualifier, 4> qualifiers;
};

struct TDistributionPoint {
    enum class NameKind : uint8_t { None, FullName, RelativeToIssuer };
    NameKind nameKind = NameKind::None;
    TDerElement name;
    uint8_t reasons = 0;  ///< Bit n is named bit n of ReasonFlags.
};

// Versions are counted from 1; their encoding counts from 0.
inline constexpr uint32_t kCertVersion1 = 1;
/// The first with unique identifiers; of revocation lists, the one with extensions.
inline constexpr uint32_t kCertVersion2 = 2;
/// The first version with extensions.
inline constexpr uint32_t kCertVersion3 = 3;

/// The outer form that certificates and revocation lists share.
struct TSignedObject {
    Bytes der;
    Bytes tbs;  ///< What the signature covers.
    Bytes signature;
    Algorithm signatureAlgorithm = Algorithm::Unknown;
    uint32_t version = kCertVersion1;
    Bytes issuer;
};

struct TCertificate : TSignedObject {
    Bytes serialNumber;  ///< As it is encoded.
    TDate notBefore;
    TDate notAfter;
    Bytes subject;
    TRsaKey publicKey;

    CaFlag caFlag = CaFlag::Unstated;
    std::optional<uint16_t> pathLength;
    Flags<KeyUsage> keyUsage;  ///< Empty when the key's use is not restricted.
    Flags<KeyPurpose> purposes;
    Bytes subjectAltNames;
    size_t distributionPointCount = 0;
    std::array<TDistributionPoint, 4> distributionPoints;
    std::optional<TCertPolicy> policy;  ///< Only the first.
};

/// Reads the certificate at the front of `der`. Its key must be an RSA key.
std::optional<TCertificate> TCertificate_Parse(Bytes der);

/// Reads the content of the [3] element. A malformed extension is ignored with all that follow.
void TCertificate_ParseExtensions(Bytes extensions, TCertificate& certificate);

bool TCertificate_IsSelfIssued(const TCertificate& certificate);

struct TCrl : TSignedObject {
    TDate thisUpdate;
    std::optional<TDate> nextUpdate;
    Bytes revokedEntries;
};

std::optional<TCrl> TCrl_Load(Bytes der);
/// The date on which the certificate with this serial number was revoked.
std::optional<TDate> TCrl_FindSerial(const TCrl& crl, Bytes serialNumber);

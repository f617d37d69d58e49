// The extensions of RFC 3280 that a certificate's record keeps. A malformed one leaves its fields
// as far as they were read.
#include "security/cert/certificate.h"

namespace {

// Identifiers stand here as their content octets, without tag and length, to match what ParseOid
// returns.
constexpr struct {
    std::string_view oid;
    KeyPurpose purpose;
} kPurposes[] = {
    {"\x2B\x06\x01\x05\x05\x07\x03\x01", KeyPurpose::ServerAuth},
    {"\x2B\x06\x01\x05\x05\x07\x03\x02", KeyPurpose::ClientAuth},
    {"\x2B\x06\x01\x05\x05\x07\x03\x03", KeyPurpose::CodeSigning},
    {"\x2B\x06\x01\x05\x05\x07\x03\x04", KeyPurpose::EmailProtection},
    {"\x2B\x06\x01\x05\x05\x07\x03\x08", KeyPurpose::TimeStamping},
    {"\x2B\x06\x01\x05\x05\x07\x03\x09", KeyPurpose::OcspSigning},
};
constexpr std::string_view kPracticeStatementOid = "\x2B\x06\x01\x05\x05\x07\x02\x01";
constexpr std::string_view kUserNoticeOid = "\x2B\x06\x01\x05\x05\x07\x02\x02";

std::string_view ParseOid(ByteReader& reader) {
    return AsText(TDer_Parse(reader, DerTag::ObjectId).content);
}

void TCertExt_ParseKeyUsage(ByteReader& value, TCertificate& certificate) {
    // KeyUsage numbers its flags as namedBits() lays them out, so the octet is taken over
    // directly: named bit 5 becomes 0x20, KeyCertSign. Renumbering the enum would break this. A
    // ninth bit, if present, is dropped.
    certificate.keyUsage = Flags<KeyUsage>::FromBits(TDer_ParseBitString(value).namedBits());
}

void TCertExt_ParseExtKeyUsage(ByteReader& value, TCertificate& certificate) {
    for (ByteReader oids = TDer_Enter(value); !oids.atEnd();) {
        const std::string_view oid = ParseOid(oids);
        for (const auto& row : kPurposes) {
            if (row.oid == oid)
                certificate.purposes.set(row.purpose);
        }
    }
}

void TCertExt_ParseBasicConstraints(ByteReader& value, TCertificate& certificate) {
    ByteReader fields = TDer_Enter(value);
    if (!fields.ok())
        return;
    const bool ca = TDer_ParseOptionalBoolean(fields);
    certificate.caFlag = ca ? CaFlag::Ca : CaFlag::NotCa;
    // The limit is optional. Without it this read fails, which only marks the local reader and
    // leaves pathLength unset, meaning no limit. The flag has been stored by then, so an empty
    // SEQUENCE gives NotCa.
    const Bytes limit = TDer_ParseNonNegativeInteger(fields);
    if (ca && fields.ok() && limit.size() <= sizeof(uint16_t))
        certificate.pathLength = ByteReader{limit}.bigEndian(limit.size());
}

// Takes the element whatever its kind, so the reader moves on either way; text in another string
// type comes back empty.
Bytes TCertExt_ParseDisplayText(ByteReader& reader) {
    const TDerElement text = TDer_ParseAny(reader);
    return text.is(DerTag::Ia5String) || text.is(DerTag::VisibleString) ? text.content : Bytes{};
}

TPolicyQualifier TCertExt_ParseUserNotice(ByteReader& reader) {
    TPolicyQualifier notice{TPolicyQualifier::Kind::UserNotice};
    ByteReader fields = TDer_Enter(reader);
    // Both parts of a notice are optional. Of the reference only the organization is read; the
    // notice numbers after it are left alone.
    if (const std::optional<TDerElement> reference = TDer_ParseOptional(fields, DerTag::Sequence)) {
        ByteReader organization{reference->content};
        notice.text = TCertExt_ParseDisplayText(organization);
    }
    notice.explicitText = TCertExt_ParseDisplayText(fields);
    return notice;
}

TPolicyQualifier TCertExt_ParsePolicyQualifier(ByteReader& reader) {
    ByteReader fields = TDer_Enter(reader);
    const std::string_view oid = ParseOid(fields);
    if (oid == kPracticeStatementOid)
        return {TPolicyQualifier::Kind::PracticeStatement,
                TDer_Parse(fields, DerTag::Ia5String).content};
    // An unknown qualifier still takes up a slot, as Kind::Other without text.
    return oid == kUserNoticeOid ? TCertExt_ParseUserNotice(fields) : TPolicyQualifier{};
}

void TCertExt_ParsePolicies(ByteReader& value, TCertificate& certificate) {
    ByteReader policies = TDer_Enter(value);
    ByteReader fields = TDer_Enter(policies);
    // The record is built in a local and stored at the end, so a failure in the identifier leaves
    // the certificate's policy unset. Qualifiers past the fourth are dropped.
    TCertPolicy policy{AsBytes(ParseOid(fields))};
    if (!fields.ok())
        return;
    ByteReader qualifiers = TDer_Enter(fields);
    while (!qualifiers.atEnd() && policy.qualifierCount < policy.qualifiers.size())
        policy.qualifiers[policy.qualifierCount++] = TCertExt_ParsePolicyQualifier(qualifiers);
    certificate.policy = policy;
}

bool TCertExt_ParseDistributionPointName(Bytes content, TDistributionPoint& point) {
    ByteReader reader{content};
    const TDerElement choice = TDer_ParseAny(reader);
    if (choice.is(TDer_Constructed(1))) {
        // Assigning the whole point also resets its reasons, so the name has to be read before
        // them.
        point = {TDistributionPoint::NameKind::RelativeToIssuer, choice};
        return true;
    }
    ByteReader names{choice.content};
    point = {TDistributionPoint::NameKind::FullName, TDer_ParseAny(names)};
    // TDer_Leave demands that the full name holds exactly one element; a list of two fails the
    // point.
    return choice.is(TDer_Constructed(0)) && TDer_Leave(reader, names);
}

bool TCertExt_ParseDistributionPoint(ByteReader& reader, TDistributionPoint& point) {
    enum : uint8_t { kName, kReasons };
    ByteReader fields = TDer_Enter(reader);
    const std::optional<TDerElement> name = TDer_ParseOptional(fields, TDer_Constructed(kName));
    if (name && !TCertExt_ParseDistributionPointName(name->content, point))
        return false;
    if (const auto reasons = TDer_ParseOptional(fields, TDer_Constructed(kReasons))) {
        ByteReader bits{reasons->content};
        point.reasons = TDer_ParseBitString(bits).namedBits();
        return bits.ok();
    }
    // Without reasons, what may still follow is the issuer of the revocation list, with tag number
    // 2; it is accepted but not kept. A failed read yields tag number 0 and is refused.
    return fields.atEnd() ? fields.ok() : TDer_ParseAny(fields).tagNumber() > kReasons;
}

void TCertExt_ParseCrlDistributionPoints(ByteReader& value, TCertificate& certificate) {
    size_t& count = certificate.distributionPointCount;
    ByteReader points = TDer_Enter(value);
    // The slot is filled in place but counted only after it has been read well, so a half-read
    // point lies beyond distributionPointCount. The bound is tested before the index is used.
    while (!points.atEnd() && count < certificate.distributionPoints.size() &&
           TCertExt_ParseDistributionPoint(points, certificate.distributionPoints[count]))
        ++count;
}

void TCertExt_ParseSubjectAltName(ByteReader& value, TCertificate& certificate) {
    certificate.subjectAltNames = TDer_Parse(value, DerTag::Sequence).content;
}

// The table must stand below the functions that it points to. A further extension needs a parser
// above and a row here; identifiers without a row are skipped.
constexpr struct {
    std::string_view oid;
    void (*parse)(ByteReader& value, TCertificate& certificate);
} kExtensions[] = {
    {"\x55\x1D\x0F", TCertExt_ParseKeyUsage},
    {"\x55\x1D\x20", TCertExt_ParsePolicies},
    {"\x55\x1D\x13", TCertExt_ParseBasicConstraints},
    {"\x55\x1D\x25", TCertExt_ParseExtKeyUsage},
    {"\x55\x1D\x1F", TCertExt_ParseCrlDistributionPoints},
    {"\x55\x1D\x11", TCertExt_ParseSubjectAltName},
};

void TCertificate_ParseExtension(ByteReader& reader, TCertificate& certificate) {
    ByteReader fields = TDer_Enter(reader);
    const std::string_view oid = ParseOid(fields);
    TDer_ParseOptionalBoolean(fields);  // Whether it is critical.
    ByteReader value = TDer_Enter(fields, DerTag::OctetString);
    // The envelope is checked before anything is stored. Errors inside the value stay in its own
    // reader, so they do not keep the next extension from being read.
    if (!TDer_Leave(reader, fields))
        return;
    for (const auto& row : kExtensions) {
        if (row.oid == oid)
            row.parse(value, certificate);
    }
}

}  // namespace

void TCertificate_ParseExtensions(Bytes extensions, TCertificate& certificate) {
    // Failures stay in the local readers. Fields that no extension has set keep the defaults of
    // TCertificate, such as CaFlag::Unstated.
    ByteReader reader{extensions};
    for (ByteReader list = TDer_Enter(reader); !list.atEnd();)
        TCertificate_ParseExtension(list, certificate);
}

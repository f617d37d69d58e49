/*
 * Turns DER into certificate and revocation list records. Both kinds go through ParseSigned, which
 * opens the signed envelope, hands the inner part to the callback for that kind and checks the
 * whole read once at the end. The callbacks read fields strictly in encoded order and pass a
 * nested reader's failure outward, except for what goes wrong inside extensions. Records hold
 * views into the input, so the DER must outlive them. TCrl_FindSerial parses the stored entries
 * again for each lookup instead of keeping a table.
 */
#include "security/cert/certificate.h"

namespace {

constexpr DerTag kVersionTag = TDer_Constructed(0);
constexpr DerTag kUniqueIdTags[] = {TDer_Primitive(1), TDer_Primitive(2)};
constexpr DerTag kExtensionsTag = TDer_Constructed(3);
constexpr DerTag kCrlExtensionsTag = TDer_Constructed(0);

template <typename Object>
std::optional<Object> ParseSigned(Bytes der, void (*parseTbs)(ByteReader&, Object&)) {
    Object object;
    ByteReader reader{der};
    const TDerElement whole = TDer_Parse(reader, DerTag::Sequence);
    ByteReader fields{whole.content};
    const TDerElement tbs = TDer_Parse(fields, DerTag::Sequence);
    ByteReader tbsFields{tbs.content};
    parseTbs(tbsFields, object);
    TDer_Leave(fields, tbsFields);
    const Algorithm algorithm = TDer_ParseAlgorithmId(fields);
    // The view ends where the outer SEQUENCE ends, so bytes after it in the input are no part of
    // the record.
    object.der = whole.whole;
    object.tbs = tbs.whole;
    object.signature = TDer_ParseBitString(fields).wholeBytes();
    // The algorithm stands twice, inside the signed part and beside the signature. Only the inner
    // one is covered by the signature, so the two must agree before the record is returned.
    if (!TDer_Leave(reader, fields) || algorithm != object.signatureAlgorithm)
        return std::nullopt;
    return object;
}

void TCertificate_ParseVersion(ByteReader& reader, TCertificate& certificate) {
    if (const std::optional<TDerElement> version = TDer_ParseOptional(reader, kVersionTag)) {
        ByteReader content{version->content};
        // An octet of 2 gives version 3. Without the element the version keeps its default of 1.
        certificate.version =
            ByteReader{TDer_ParseNonNegativeInteger(content)}.u8() + kCertVersion1;
        if (!content.ok())
            reader.fail();
    }
}

void TCertificate_ParseValidity(ByteReader& reader, TCertificate& certificate) {
    ByteReader period = TDer_Enter(reader);
    certificate.notBefore = TDer_ParseTime(period);
    certificate.notAfter = TDer_ParseTime(period);
    TDer_Leave(reader, period);
}

void TCertificate_ParsePublicKey(ByteReader& reader, TCertificate& certificate) {
    ByteReader fields = TDer_Enter(reader);
    const Algorithm algorithm = TDer_ParseAlgorithmId(fields);
    const std::optional<TRsaKey> key = TRsaKey_ParsePublic(TDer_ParseBitString(fields).bytes);
    if (TDer_Leave(reader, fields) && algorithm == Algorithm::RsaEncryption && key)
        certificate.publicKey = *key;
    else
        reader.fail();
}

void TCertificate_ParseTbs(ByteReader& reader, TCertificate& certificate) {
    TCertificate_ParseVersion(reader, certificate);
    certificate.serialNumber = TDer_ParseInteger(reader);
    certificate.signatureAlgorithm = TDer_ParseAlgorithmId(reader);
    certificate.issuer = TDer_ParseName(reader);
    TCertificate_ParseValidity(reader, certificate);
    certificate.subject = TDer_ParseName(reader);
    TCertificate_ParsePublicKey(reader, certificate);

    // What a version does not allow stays unread, and that fails the certificate.
    if (certificate.version >= kCertVersion2 && certificate.version <= kCertVersion3) {
        for (DerTag tag : kUniqueIdTags)
            TDer_ParseOptional(reader, tag);
    }
    if (certificate.version == kCertVersion3) {
        if (const std::optional<TDerElement> extensions =
                TDer_ParseOptional(reader, kExtensionsTag))
            TCertificate_ParseExtensions(extensions->content, certificate);
    }
}

struct RevokedEntry {
    Bytes serialNumber;
    TDate date;
};

RevokedEntry TCrl_ParseRevokedEntry(ByteReader& reader) {
    ByteReader fields = TDer_Enter(reader);
    const RevokedEntry entry{TDer_ParseInteger(fields), TDer_ParseTime(fields)};
    // Only ok() is asked, not atEnd(), because an entry may carry extensions after its date;
    // TDer_Leave would refuse those.
    if (!fields.ok())
        reader.fail();
    return entry;
}

void TCrl_ParseRevokedList(ByteReader& reader, TCrl& crl) {
    ByteReader entries = TDer_Enter(reader);
    // Taken before the loop moves the reader on. The loop throws its results away: it is there to
    // fail the list on a malformed entry now, since TCrl_FindSerial has no way to report one.
    crl.revokedEntries = entries.rest();
    while (!entries.atEnd())
        TCrl_ParseRevokedEntry(entries);
    TDer_Leave(reader, entries);
}

void TCrl_ParseTbs(ByteReader& reader, TCrl& crl) {
    if (const std::optional<TDerElement> version = TDer_ParseOptional(reader, DerTag::Integer)) {
        crl.version = kCertVersion2;
        if (AsText(version->content) != "\x01")
            reader.fail();
    }
    crl.signatureAlgorithm = TDer_ParseAlgorithmId(reader);
    crl.issuer = TDer_ParseName(reader);
    crl.thisUpdate = TDer_ParseTime(reader);
    // The copy looks ahead, so the real reader still stands before the time when TDer_ParseTime
    // reads it.
    if (ByteReader ahead = reader; TDer_ParseOptional(ahead, DerTag::UtcTime))
        crl.nextUpdate = TDer_ParseTime(reader);
    if (!reader.atEnd())
        TCrl_ParseRevokedList(reader, crl);
    if (crl.version >= kCertVersion2)
        TDer_ParseOptional(reader, kCrlExtensionsTag);
}

}  // namespace

std::optional<TCertificate> TCertificate_Parse(Bytes der) {
    return ParseSigned(der, TCertificate_ParseTbs);
}

bool TCertificate_IsSelfIssued(const TCertificate& certificate) {
    return AsText(certificate.issuer) == AsText(certificate.subject);
}

std::optional<TCrl> TCrl_Load(Bytes der) {
    return ParseSigned(der, TCrl_ParseTbs);
}

std::optional<TDate> TCrl_FindSerial(const TCrl& crl, Bytes serialNumber) {
    for (ByteReader entries{crl.revokedEntries}; !entries.atEnd();) {
        const RevokedEntry entry = TCrl_ParseRevokedEntry(entries);
        // Serial numbers are compared as encoded octets, so the argument must have the form of
        // TCertificate::serialNumber: 00 80 and 80 are different.
        if (AsText(entry.serialNumber) == AsText(serialNumber))
            return entry.date;
    }
    return std::nullopt;
}

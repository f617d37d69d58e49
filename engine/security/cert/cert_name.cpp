/*
 * Reads names one attribute at a time, with the same parser for checking a whole name and for
 * searching it. `TDer_ParseName` runs through the parts and drops the results, since only the
 * state of the reader and the bytes of the name matter to it. The iterator keeps its reader
 * between calls, so that a call goes on behind the last match.
 */
#include "security/cert/cert_name.h"

#include <algorithm>

#include "base/strings/char_class.h"

namespace {

constexpr struct {
    CertAttr id;
    std::string_view oid;
} TCertAttrIds[] = {
    {CertAttr::Country, "\x55\x04\x06"},
    {CertAttr::State, "\x55\x04\x08"},
    {CertAttr::Locality, "\x55\x04\x07"},
    {CertAttr::Street, "\x55\x04\x09"},
    {CertAttr::Organization, "\x55\x04\x0A"},
    {CertAttr::OrganizationalUnit, "\x55\x04\x0B"},
    {CertAttr::CommonName, "\x55\x04\x03"},
    {CertAttr::Email, "\x2A\x86\x48\x86\xF7\x0D\x01\x09\x01"},
};

constexpr DerTag kStringTypes[] = {DerTag::Utf8String,      DerTag::PrintableString,
                                   DerTag::TeletexString,   DerTag::Ia5String,
                                   DerTag::UniversalString, DerTag::BmpString};

CertAttr TDer_MapAttributeOid(ByteReader& reader) {
    // An identifier outside the table is no error here: it gives `Other`, and parsing goes on.
    const std::string_view oid = AsText(TDer_Parse(reader, DerTag::ObjectId).content);
    for (const auto& row : TCertAttrIds) {
        if (row.oid == oid)
            return row.id;
    }
    return CertAttr::Other;
}

bool IsPrintable(uint8_t c) {
    return TChar_IsAlnum(c) ||
           std::string_view{" &'()+,-./:=?"}.find(static_cast<char>(c)) != std::string_view::npos;
}

void TDer_ParseDirectoryString(ByteReader& reader, TCertAttribute& attribute) {
    const TDerElement string = TDer_ParseAny(reader);
    attribute.value = string.content;
    // A printable string must also keep to its character set: "A&B" passes, while "a@b" fits no
    // row and fails the reader.
    for (DerTag type : kStringTypes) {
        if (string.is(type) &&
            (type != DerTag::PrintableString ||
             std::all_of(string.content.begin(), string.content.end(), IsPrintable))) {
            attribute.stringType = type;
            return;
        }
    }
    reader.fail();
}

TCertAttribute TDer_ParseNameAttribute(ByteReader& reader) {
    ByteReader set = TDer_Enter(reader, DerTag::Set);
    ByteReader fields = TDer_Enter(set);
    TCertAttribute attribute{TDer_MapAttributeOid(fields)};
    TDer_ParseDirectoryString(fields, attribute);
    TDer_Leave(set, fields);
    TDer_Leave(reader, set);
    return attribute;
}

}  // namespace

Bytes TDer_ParseName(ByteReader& reader) {
    const TDerElement name = TDer_Parse(reader, DerTag::Sequence);
    ByteReader parts{name.content};
    while (!parts.atEnd())
        TDer_ParseNameAttribute(parts);
    TDer_Leave(reader, parts);
    return name.whole;
}

TCertNameIter TCertNameIter_Begin(Bytes name, CertAttr sought) {
    ByteReader reader{name};
    return {TDer_Enter(reader), sought};
}

std::optional<TCertAttribute> TCertNameIter_Next(TCertNameIter& iter) {
    while (!iter.parts.atEnd()) {
        const TCertAttribute attribute = TDer_ParseNameAttribute(iter.parts);
        // With two organizational units, the first call gives one, the second the other, and the
        // third nothing. Other attributes are parsed and passed over on the way.
        if (iter.parts.ok() && attribute.id == iter.sought)
            return attribute;
    }
    return std::nullopt;
}

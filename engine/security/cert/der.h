// The DER encoding of ASN.1 (ITU-T X.690), as far as certificates and RSA keys need it.
//
// Each reader takes one element from a ByteReader and copies nothing. An element that is of another
// kind, malformed or longer than what is left makes the ByteReader fail, so a caller reads a whole
// structure and checks once.
#pragma once

#include <optional>

#include "base/dates/date.h"
#include "base/strings/bytes.h"
#include "security/crypto/hash_functions.h"

enum class DerTag : uint8_t {
    Boolean = 0x01,
    Integer = 0x02,
    BitString = 0x03,
    OctetString = 0x04,
    ObjectId = 0x06,
    Utf8String = 0x0C,
    PrintableString = 0x13,
    TeletexString = 0x14,
    Ia5String = 0x16,
    UtcTime = 0x17,
    VisibleString = 0x1A,
    UniversalString = 0x1C,
    BmpString = 0x1E,
    Sequence = 0x30,
    Set = 0x31,
};

/// The context-specific tags [n].
constexpr DerTag TDer_Primitive(uint8_t number) {
    return static_cast<DerTag>(0x80 | number);
}

constexpr DerTag TDer_Constructed(uint8_t number) {
    return static_cast<DerTag>(0xA0 | number);
}

struct TDerElement {
    uint8_t tagByte = 0;
    Bytes content;
    Bytes whole;

    /// The class bits are not looked at when a universal tag is asked for.
    bool is(DerTag tag) const;
    uint8_t tagNumber() const;
};

TDerElement TDer_ParseAny(ByteReader& reader);
TDerElement TDer_Parse(ByteReader& reader, DerTag tag);
/// Takes the next element only when it has this tag.
std::optional<TDerElement> TDer_ParseOptional(ByteReader& reader, DerTag tag);

/// A reader of the element's content; one that has failed when the element is not there.
ByteReader TDer_Enter(ByteReader& reader, DerTag tag = DerTag::Sequence);
/// Makes `outer` fail unless `inner` was read well and to its end. Answers `outer.ok()`.
bool TDer_Leave(ByteReader& outer, const ByteReader& inner);

/// The content as it is encoded, sign included.
Bytes TDer_ParseInteger(ByteReader& reader);
Bytes TDer_ParseNonNegativeInteger(ByteReader& reader);
/// A number above zero, without its leading zeros.
Bytes TDer_ParseUnsignedInteger(ByteReader& reader);
/// False when the next element is no BOOLEAN.
bool TDer_ParseOptionalBoolean(ByteReader& reader);

struct TDerBits {
    Bytes bytes;
    size_t count = 0;

    Bytes wholeBytes() const { return bytes.first(count / 8); }
    /// The first eight named bits: bit n of the result is named bit n.
    uint8_t namedBits() const;
};
TDerBits TDer_ParseBitString(ByteReader& reader);

/// A UTCTime. Its zone offset, if it has one, is not applied.
TDate TDer_ParseTime(ByteReader& reader);

enum class Algorithm : uint8_t {
    Unknown,
    Md2,
    Md5,
    Sha1,
    RsaEncryption,
    Md2WithRsa,
    Md5WithRsa,
    Sha1WithRsa,
    OiwSha1WithRsa,
};

/// An algorithm that is not known is no error.
Algorithm TDer_ParseAlgorithmId(ByteReader& reader);
/// `HashId::None` for anything but a signature algorithm.
HashId TAlgorithm_SignatureHash(Algorithm algorithm);

struct TDigestInfo {
    HashId hash;
    Bytes digest;
};
TDigestInfo TDer_ParseDigestInfo(ByteReader& reader);

using TEncodedDigestInfo = TCryptoBuffer<48>;
TEncodedDigestInfo TDer_EncodeDigestInfo(HashId hash, const TDigest& digest);

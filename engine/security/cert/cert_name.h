// The distinguished names of X.501. A name is passed around as its whole DER element.
#pragma once

#include <optional>

#include "security/cert/der.h"

enum class CertAttr : int8_t {
    Other = -1,
    Country,
    State,
    Locality,
    Street,
    Organization,
    OrganizationalUnit,
    CommonName,
    Email,
};

struct TCertAttribute {
    CertAttr id = CertAttr::Other;
    DerTag stringType = DerTag::PrintableString;
    Bytes value;  ///< As it is encoded.
};

/// Accepts only names whose parts each hold one attribute with a string value.
Bytes TDer_ParseName(ByteReader& reader);

/// Goes through the values of one attribute, in the order of the name.
struct TCertNameIter {
    ByteReader parts;
    CertAttr sought;
};

TCertNameIter TCertNameIter_Begin(Bytes name, CertAttr sought);
std::optional<TCertAttribute> TCertNameIter_Next(TCertNameIter& iter);

// The input is anything a server or a saved page could hand over as a certificate, a chain, a
// revocation list or a key.
#include <cstdlib>

#include "security/cert/chain_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes input{data, size};
    if (const std::optional<TCertificate> certificate = TCertificate_Parse(input)) {
        // A record points into the bytes it was read from, and never past them.
        if (certificate->der.data() < data || certificate->der.size() > size)
            std::abort();
        TCertificate_CheckSignedBy(*certificate, *certificate);
        TCertificate_CheckHostName(*certificate, "www.example.com");
    }
    if (const std::optional<TCrl> crl = TCrl_Load(input))
        TCrl_FindSerial(*crl, input.first(std::min<size_t>(size, 3)));
    (void)TRsaKey_ParsePrivate(input);

    TCertList chain{CertListKind::ServerChain};
    if (TCertList_Deserialize(chain, input)) {
        TCertDb db;
        TCertList_VerifyChain(chain, {db,
                                      {CertCheck::HostName, CertCheck::KeyUsage,
                                       CertCheck::PathLength, CertCheck::Revocation},
                                      std::nullopt,
                                      "www.example.com"});
    }
    return 0;
}

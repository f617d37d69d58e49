/*
 * Turns certificate chains into bytes and back, with null standing for a chain that saves as
 * nothing.
 */
#include "net/certificates.h"

#include "security/cert/cert_list.h"

void TServerCertificates_Free(TCertList* certificates) {
    TCertList_Destroy(certificates);
}

int32_t TServerCertificates_SavedSize(const TCertList* certificates) {
    return certificates ? static_cast<int32_t>(TCertList_GetSerializedSize(certificates)) : 0;
}

bool TServerCertificates_Save(const TCertList* certificates, TByteBuffer& saved) {
    return !certificates || TCertList_Serialize(*certificates, saved);
}

TCertList* TServerCertificates_Restore(Bytes saved) {
    // The scoped pointer destroys the list when reading fails; release hands it over only on
    // success.
    ScopedCertList list{TCertList_Create(CertListKind::ServerChain)};
    return list && TCertList_Deserialize(*list, saved) ? list.release() : nullptr;
}

// The server certificates that travel with a secure response into the cache and saved pages.
#pragma once

#include "base/containers/vector.h"

struct TCertList;

void TServerCertificates_Free(TCertList* certificates);
using ScopedCertificates = Scoped<TCertList, TServerCertificates_Free>;

/// The size of the saved form; 0 for null.
int32_t TServerCertificates_SavedSize(const TCertList* certificates);
/// Appends the saved form; nothing for null. False when out of memory.
[[nodiscard]] bool TServerCertificates_Save(const TCertList* certificates, TByteBuffer& saved);
/// Null when the saved form is damaged or memory runs out.
[[nodiscard]] TCertList* TServerCertificates_Restore(Bytes saved);

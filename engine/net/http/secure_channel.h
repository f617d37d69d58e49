// The SSL client as the connection table uses it, with its results in the table's terms.
#pragma once

#include "net/http/connection_table.h"

/// Null when out of memory.
[[nodiscard]] TSslConnection* TSecureChannel_Create(TSslContext& context, const THttpRoute& route,
                                                    SecureVersions versions, TSocket socket);
void TSecureChannel_Destroy(TSslConnection* channel);

/// `Ok` once it is complete; `TlsRefused` when an older version may do better.
NetStatus TSecureChannel_Handshake(TSslConnection& channel);
TTransfer TSecureChannel_Send(TSslConnection& channel, Bytes bytes);
TTransfer TSecureChannel_Receive(TSslConnection& channel, MutableBytes buffer);

/// Whether an idle channel can carry another request.
bool TSecureChannel_IsReusable(TSslConnection& channel);
[[nodiscard]] TCertList* TSecureChannel_CloneServerChain(TSslConnection& channel);

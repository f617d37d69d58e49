// The certificate questions of secure connections, as host messages.
#pragma once

#include "core/host/message.h"

struct TSslContext;

/// Makes HTTPS use `context`, which must outlive the engine's connections.
void TBrowser_UseSslContext(TBrowser& engine, TSslContext& context);
TSslContext& TBrowser_GetSslContext(TBrowser& engine);

/// Asks the host whether to trust a server whose certificates failed the check. Unanswered, the
/// server is refused. False when memory ran out and nothing was posted.
bool TBrowser_PostConfirmCertificate(TBrowser& engine, TSslConnection& connection,
                                     CertProblems problems, const TCertList& chain);
/// Asks the host which client certificate to show. Unanswered, none is shown.
bool TBrowser_PostSelectCertificate(TBrowser& engine, TSslConnection& connection,
                                    const TCertListSet& candidates);

/// For HostMsg_ConfirmCertificate and HostMsg_SelectCertificate.
void THostMsg_FreeCertificates(THostMsg& msg);
void THostMsg_AnswerCertificates(THostMsg& msg, const THostAnswer& answer);

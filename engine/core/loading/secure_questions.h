// The certificate questions of secure connections, as host messages.
#pragma once

#include "core/host/message.h"

struct TSslContext;

/// Makes HTTPS use `context`, which must outlive the engine's connections.
void TBrowser_UseSslContext(TBrowser& engine, TSslContext& context);
TSslContext& TBrowser_GetSslContext(TBrowser& engine);

/// For HostMsg_ConfirmCertificate and HostMsg_SelectCertificate.
void THostMsg_FreeCertificates(THostMsg& msg);
void THostMsg_AnswerCertificates(THostMsg& msg, const THostAnswer& answer);

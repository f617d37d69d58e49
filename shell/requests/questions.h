// The engine's questions about a load. Each answers whether to go on.
#pragma once

#include "core/host/message.h"

bool OnConfirmCookie(const TCookieMsg& question);
bool OnConfirmRedirect(const TRedirectMsg& question);
/// Shows the names of the form's fields, but not their values.
bool OnConfirmPost(const TRepostMsg& question);
/// Asks about each problem in turn. Leaves in the message those that the user was shown.
bool OnConfirmCertificate(TCertificateMsg& question);
/// The first client certificate that may be offered, without asking.
int OnSelectCertificate(const TSelectCertificateMsg& question);

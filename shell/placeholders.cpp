// Stand-ins for downloads, dial-up, the lists and the page dialogs. Each goes when its feature is
// written.
#include "core/browser.h"
#include "shell/app/app.h"
#include "shell/net/dial_up.h"
#include "shell/requests/page_dialogs.h"

void Shell_SaveImage(const TResourceHandle&) {}
void Shell_ShowCertificate(TCertList&) {}

bool Shell_IsConnected() {
    return false;
}
bool Shell_IsEntryConnected() {
    return true;
}
bool Shell_DialUpConnect() {
    return false;
}
bool Shell_DialUpHangUp() {
    return false;
}
void Shell_FindNameServers(CBrowserPref& pref) {
    pref.dnsPrimary = pref.dnsSecondary = "0.0.0.0";
}

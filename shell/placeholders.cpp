// Stand-ins for dial-up, which go when it is written.
#include "core/browser.h"
#include "shell/app/app.h"
#include "shell/net/dial_up.h"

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
// The phonebook is empty.
bool Shell_EnumRasEntries(int& count) {
    count = 0;
    return true;
}
std::string Shell_GetRasEntryName(int) {
    return {};
}
bool Shell_LoadRasDialParams(int) {
    return false;
}

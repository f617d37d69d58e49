#include <charconv>

#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/pref.h"
#include "shell/host_tables/conversion.h"
#include "shell/net/dial_up.h"
#include "shell/net/phonebook.h"
#include "shell/settings/option_pages.h"

namespace {

constexpr int32_t kLowestPort = 1;
constexpr int32_t kHighestPort = 65535;
/// Entries of the phonebook that the user is not meant to see.
constexpr char kHiddenEntryMark = '`';

/// The whole text as a signed number.
std::optional<int32_t> ReadNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// The whole name wins over a prefix, so that "Office" does not select "Office 2".
int Shell_FindPhonebookEntry(const std::vector<std::string>& names, std::string_view name) {
    const int count = static_cast<int>(names.size());
    if (name.empty())
        return -1;
    for (int index = 0; index < count; ++index) {
        if (platform::EqualsIgnoringCase(names[index], name))
            return index;
    }
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        if (Shell_StartsWithIgnoringCase(names[index], name))
            return index;
    }
    return -1;
}

qp_OptionConnect::qp_OptionConnect(platform::PropertySheet& sheet, CBrowserPref& pref)
    : COptionPage{sheet, "Network", pref} {
    useProxy_.onClick = [this] {
        pref_.useProxy = useProxy_.IsChecked();
        EnableProxyFields();
    };
    address_.onFocus = [this](bool gained) {
        TPlat_ShowSoftKeyboard(gained);
        if (!gained)
            pref_.proxyHost = address_.Text();
    };
    // A port that is no port would make the engine refuse the whole proxy, so the last good one
    // stays.
    port_.onFocus = [this](bool gained) {
        TPlat_ShowSoftKeyboard(gained);
        if (gained)
            return;
        const auto port = ReadNumber(port_.Text());
        if (port && *port >= kLowestPort && *port <= kHighestPort)
            pref_.proxyPort = *port;
    };
    useDialUp_.onClick = [this] {
        pref_.useDialUp = useDialUp_.IsChecked();
        EnableDialUpFields();
    };
    timeOut_.onEdit = [this] {
        pref_.dialTimeOutSeconds = ReadNumber(timeOut_.Text()).value_or(0);
    };
    connection_.onChoose = [this](int index) { OnConnectionChosen(index); };
    dialogOnDial_.onClick = [this] { pref_.dialogOnDial = dialogOnDial_.IsChecked(); };
    disconnect_.onClick = [this] { pref_.disconnectAtExit = disconnect_.IsChecked(); };

    // Headings rather than frames: the frames' margins would make the page scroll sideways on the
    // smallest screen.
    platform::Form{*this}
        .Text("Proxy")
        .Add(useProxy_)
        .Field("Address :", address_)
        .Field("Port :", port_)
        .Buttons({&noProxy_})
        .Text("Dial-Up")
        .Add(useDialUp_)
        .Field("Timeout :", timeOut_, "sec.")
        .Field("Connection :", connection_)
        .Add(dialogOnDial_)
        .Add(disconnect_);
}

void qp_OptionConnect::OnInitDialog() {
    useProxy_.SetChecked(pref_.useProxy);
    address_.SetText(pref_.proxyHost);
    port_.SetText(std::to_string(static_cast<uint32_t>(pref_.proxyPort)));
    useDialUp_.SetChecked(pref_.useDialUp);
    timeOut_.SetText(std::to_string(pref_.dialTimeOutSeconds));
    dialogOnDial_.SetChecked(pref_.dialogOnDial);
    disconnect_.SetChecked(pref_.disconnectAtExit);
    FillConnections();
    EnableProxyFields();
    EnableDialUpFields();
}

void qp_OptionConnect::FillConnections() {
    connection_.Clear();
    entries_.clear();
    int count = 0;
    if (!Shell_EnumRasEntries(count))
        return;
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) {
        std::string name = Shell_GetRasEntryName(index);
        if (name.starts_with(kHiddenEntryMark))
            continue;
        connection_.Add(name);
        names.push_back(std::move(name));
        entries_.push_back(index);
    }
    if (entries_.empty())
        return;
    // The setting names the entry that is dialled; only when it names none does the first take
    // its place.
    const int found = Shell_FindPhonebookEntry(names, pref_.connectName);
    if (found < 0) {
        connection_.Select(0);
        OnConnectionChosen(0);
        return;
    }
    connection_.Select(found);
    (void)Shell_LoadRasDialParams(entries_[found]);
}

void qp_OptionConnect::OnConnectionChosen(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    pref_.connectName = connection_.ItemText(index);
    (void)Shell_LoadRasDialParams(entries_[index]);
}

void qp_OptionConnect::EnableProxyFields() {
    address_.Enable(pref_.useProxy);
    port_.Enable(pref_.useProxy);
}

void qp_OptionConnect::EnableDialUpFields() {
    for (platform::Window* field : std::initializer_list<platform::Window*>{
             &timeOut_, &connection_, &dialogOnDial_, &disconnect_})
        field->Enable(pref_.useDialUp);
}

// The name servers come from the chosen phonebook entry or from the network adapters.
void qp_OptionConnect::OnOK() {
    Shell_FindNameServers(pref_);
}

void qp_OptionConnect::OnNoProxyHosts() {
    CNoProxyDlg dialog{pref_};
    dialog.DoModal();
}

CNoProxyDlg::CNoProxyDlg(CBrowserPref& pref) : Dialog{"No-Proxy Host Setting"}, pref_{pref} {
    use_.onClick = [this] { hosts_.Enable(use_.IsChecked()); };
    platform::Form{*this}
        .Add(use_)
        .Add(hosts_)
        .Text("Divide each host by a comma (,).")
        .Buttons({&ok_, &cancel_});
}

void CNoProxyDlg::OnInitDialog() {
    use_.SetChecked(pref_.useNoProxyHosts);
    hosts_.SetText(pref_.noProxyHosts);
    hosts_.Enable(pref_.useNoProxyHosts);
}

// The hosts reach the engine as one text, which it splits itself.
void CNoProxyDlg::OnOK() {
    pref_.useNoProxyHosts = use_.IsChecked();
    pref_.noProxyHosts = hosts_.Text();
    EndDialog(platform::kDialogOk);
}

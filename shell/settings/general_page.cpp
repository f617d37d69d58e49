/*
 * Edits the history limits, the cookie, referer and cursor key choices and, in a dialog of its
 * own, the home page address. Lists and the check box write to the preferences record at once,
 * while the two counts are read from their edits in OnOK. The home page dialog stores its address
 * when the edit loses the focus or when one of its two address buttons is pressed. Lists are
 * filled from name tables whose order must match the value tables or enumerators beside them.
 */
#include <charconv>

#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/frame/main_frame.h"
#include "shell/settings/option_pages.h"

namespace {

// The digit limits belong to the maxima below: three digits reach 999 and two reach 99.
constexpr int kVisitDigits = 3;
constexpr int kDayDigits = 2;
constexpr uint32_t kMostVisits = 999;
constexpr uint32_t kMostDays = 99;

enum CookieMode : int32_t { CookieMode_Prompt = 0, CookieMode_Accept = 1, CookieMode_Refuse = 2 };

// In the order of the list.
constexpr int32_t kCookieModes[] = {CookieMode_Accept, CookieMode_Refuse, CookieMode_Prompt};
// The row is not the stored value: "Prompt" is row 2 but is stored as 0, so both directions go
// through kCookieModes.
constexpr std::string_view kCookieNames[] = {"Accept", "Never Accept", "Prompt"};
enum RefererChoice { RefererChoice_Send, RefererChoice_NeverSend };
constexpr std::string_view kRefererNames[] = {"Send", "Never Send"};
constexpr KeyMode kKeyModes[] = {KeyMode::Scroll, KeyMode::SelectByJump, KeyMode::SelectByScroll};
constexpr std::string_view kKeyModeNames[] = {"Scroll", "Select link (jump)",
                                              "Select link (scroll)"};

constexpr int kLongestAddress = 1024;
constexpr std::string_view kScheme = "://";
constexpr std::string_view kHttp = "http://";
/// A template whose site name is still to be typed; the caret goes between "www." and the dot.
constexpr std::string_view kSiteTemplate = "http://www..";
constexpr int kSiteNamePosition = 11;

// The first entries replace the address, the others are added to its end.
constexpr std::string_view kAddressTemplates[] = {
    "http://www..co.jp",
    "http://www..ne.jp",
    "http://www..or.jp",
    "http://www..com",
    "http://",
    "file://",
    "www.",
    ".co.jp",
    ".ne.jp",
    ".or.jp",
    ".com",
};
constexpr int kFirstSuffixTemplate = 6;

template <typename Items>
void Fill(platform::ComboBox& box, const Items& names) {
    for (const std::string_view name : names)
        box.Add(name);
}

// Gives -1 for a value that is not in the table, which callers must handle before they select a
// row.
template <typename Items, typename Value>
int IndexOf(const Items& items, Value value) {
    for (size_t index = 0; index < std::size(items); ++index) {
        if (items[index] == value)
            return static_cast<int>(index);
    }
    return -1;
}

/// Counts are unsigned, so a negative one is as much too large as any above `most`.
void ShowCount(platform::Edit& edit, int32_t& count, uint32_t most) {
    // A stored -1 becomes 4294967295 as unsigned, so it is replaced by the maximum, and the record
    // is corrected along with the text.
    if (static_cast<uint32_t>(count) > most)
        count = static_cast<int32_t>(most);
    edit.SetText(std::to_string(count));
}

/// Digits only; no number, or one above `most`, gives `most`.
int32_t ReadCount(std::string_view text, uint32_t most) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "12a" stops after "12" and gives the maximum, as
    // empty text does, while "0" is kept as 0.
    if (error != std::errc{} || end != text.data() + text.size() || value > most)
        return static_cast<int32_t>(most);
    return static_cast<int32_t>(value);
}

}  // namespace

qp_OptionBasic::qp_OptionBasic(platform::PropertySheet& sheet, CBrowserPref& pref)
    : COptionPage{sheet, "General", pref} {
    visits_.SetLimit(kVisitDigits);
    days_.SetLimit(kDayDigits);
    Fill(cookies_, kCookieNames);
    Fill(referer_, kRefererNames);
    Fill(keyMode_, kKeyModeNames);
    cookies_.onChoose = [this](int index) { pref_.cookieMode = kCookieModes[index]; };
    referer_.onChoose = [this](int index) { pref_.sendReferer = index == RefererChoice_Send; };
    keyMode_.onChoose = [this](int index) { OnKeyModeChosen(index); };
    backForwardKeys_.onClick = [this] {
        pref_.forwardBackByRightLeft = backForwardKeys_.IsChecked();
    };

    platform::Form form{*this};
    form.Group("History").Field("Items saved :", visits_).Field("Expires after :", days_, "days");
    form.Field("Cookie :", cookies_).Field("Referer :", referer_);
    form.Group("Cursor Key").Field("Mode :", keyMode_).Add(backForwardKeys_);
    form.Buttons({&home_});
}

void qp_OptionBasic::OnInitDialog() {
    ShowCount(visits_, pref_.visitEntries, kMostVisits);
    ShowCount(days_, pref_.daysToExpireVisits, kMostDays);

    // An unknown cookie mode is replaced in the record first, so the lookup for the list always
    // finds a row.
    if (IndexOf(kCookieModes, pref_.cookieMode) < 0)
        pref_.cookieMode = CookieMode_Accept;
    cookies_.Select(IndexOf(kCookieModes, pref_.cookieMode));
    referer_.Select(pref_.sendReferer ? RefererChoice_Send : RefererChoice_NeverSend);
    // An unknown key mode gives -1, which is raised to 0 so that the list shows its first row.
    keyMode_.Select(std::max(IndexOf(kKeyModes, pref_.keyMode), 0));
    backForwardKeys_.SetChecked(pref_.forwardBackByRightLeft);
    backForwardKeys_.Enable(pref_.keyMode != KeyMode::Scroll);
}

// The focus mode and the order of focus follow from the key mode (see CBrowserPref).
void qp_OptionBasic::OnKeyModeChosen(int index) {
    pref_.keyMode = kKeyModes[index];
    backForwardKeys_.Enable(pref_.keyMode != KeyMode::Scroll);
}

void qp_OptionBasic::OnOK() {
    pref_.visitEntries = ReadCount(visits_.Text(), kMostVisits);
    pref_.daysToExpireVisits = ReadCount(days_.Text(), kMostDays);
}

void qp_OptionBasic::OnHomeSettings() {
    qp_OptionHomepage dialog{pref_};
    dialog.DoModal();
}

qp_OptionHomepage::qp_OptionHomepage(CBrowserPref& pref)
    : Dialog{"Home"},
      pref_{pref},
      current_{*this, "Current",
               [this] {
                   std::string address = Shell_GetMainFrame().GetLocationText();
                   if (address.find(kScheme) == std::string::npos)
                       address.insert(0, kHttp);
                   Store(address);
               }},
      default_{*this, "Default", [this] { Store(kDefaultStartPage); }} {
    Fill(templates_, kAddressTemplates);
    templates_.onFocus = [](bool gained) {
        if (gained)
            TPlat_ShowSoftKeyboard(true);
    };
    templates_.onChoose = [this](int index) { OnTemplateChosen(index); };
    address_.SetLimit(kLongestAddress);
    address_.onFocus = [this](bool gained) { OnAddressFocus(gained); };
    platform::Form{*this}
        .Add(templates_)
        .Buttons({&current_, &default_})
        .Text("Enter the address of the HOME page")
        .Add(address_)
        .Buttons({&ok_});
}

void qp_OptionHomepage::OnInitDialog() {
    address_.SetText(pref_.startPageUrl);
    templates_.Select(0);
}

void qp_OptionHomepage::OnTemplateChosen(int index) {
    const std::string_view chosen = kAddressTemplates[index];
    address_.SetText(index < kFirstSuffixTemplate ? std::string{chosen}
                                                  : address_.Text() + std::string{chosen});
    // The focus comes after the new text, because OnAddressFocus places the caret by the text it
    // finds in the edit.
    address_.SetFocus();
}

void qp_OptionHomepage::OnAddressFocus(bool gained) {
    if (gained) {
        const std::string text = address_.Text();
        // The site templates put the caret where the name is missing; other text gets it at the
        // end. The end is counted in characters, not bytes, since the two differ for text outside
        // ASCII.
        const int caret = text.starts_with(kSiteTemplate)
                              ? kSiteNamePosition
                              : static_cast<int>(platform::CountCharacters(text));
        address_.SetSelection(caret, caret);
    } else {
        pref_.startPageUrl = address_.Text();
    }
    TPlat_ShowSoftKeyboard(gained);
}

// Writes the record as well as the edit, because the focus handler stores the address only when
// the edit loses the focus.
void qp_OptionHomepage::Store(std::string_view address) {
    address_.SetText(address);
    pref_.startPageUrl = address;
}

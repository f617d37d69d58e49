// The main frame's location bar with its completion list, its page-search bar, and the roads by
// which pages are opened.
#include <algorithm>

#include "base/charset/japanese_tables.h"
#include "base/port/system.h"
#include "core/browser.h"
#include "core/host/entry_points.h"
#include "core/host/settings.h"
#include "core/window.h"
#include "platform/form.h"
#include "shell/app/app.h"
#include "shell/app/command_line.h"
#include "shell/app/file_url.h"
#include "shell/app/host.h"
#include "shell/frame/artwork.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/lists/favorites.h"

using platform::ComboBox;
using platform::CommandState;
using platform::Key;

namespace {

constexpr int kLongestEntry = 1024;
constexpr int kCompletionHeight = 74;

std::string WithScheme(const std::string& typed) {
    return typed.find("://") == std::string::npos ? "http://" + typed : typed;
}

// Japanese pages keep their running text in half-width forms when the engine rewrites it, and
// their preformatted text as written, so the word is looked for in the forms the page shows first.
bool FindInPage(TWindow& window, const std::string& bytes, Charset charset,
                Flags<FindOption> options) {
    // The conversion writes over its own input, and the string is then cut to the length written.
    // If the converted word is found, the search ends there, so the word as typed is looked for
    // only when that fails or when converting changed nothing.
    TBrowser& engine = Shell_GetEngine();
    if (charset == Charset::ShiftJis && engine.settings.isOn(Setting::MarkupOption)) {
        std::string shown = bytes;
        shown.resize(TCharset_TextToHalfWidth(shown.data(), shown, charset).written);
        if (shown != bytes && TWindow_FindText(engine, &window, shown, options))
            return true;
    }
    return TWindow_FindText(engine, &window, bytes, options);
}

template <typename Entry>
void FillWith(ComboBox& box, size_t count, Entry entry) {
    box.Clear();
    for (size_t n = 0; n < count; ++n)
        box.Add(Shell_AddressToWide(entry(n)));
    box.SelectAll();
}

}  // namespace

void CMainFrame::OpenUrl(TWindow* window, std::string_view url) {
    // Only text that begins with the file prefix is normalised; any other URL reaches the engine
    // as given.
    const std::string normalized =
        url.starts_with(kFileUrlPrefix) ? Shell_NormalizeFileUrl(url) : std::string{url};
    TBrowser_OpenUrl(Shell_GetEngine(), window, normalized);
}

// An empty address still puts away the input panel and the completions and gives the page the
// focus; only the opening is left out. A cancelled file dialog and a shortcut without a readable
// URL both end this way.
void CMainFrame::OpenAddress(std::string_view address) {
    const std::string url = Shell_WideToAddress(address);
    TPlat_ShowSoftKeyboard(false);
    HideUrlCompletion();
    FocusPage();
    if (!url.empty())
        OpenUrl(GetCurrentEngineWindow(), url);
}

void CMainFrame::OpenStartPage() {
    OpenAddress(Shell_GetPref().startPageUrl);
}

void CMainFrame::Open(const CommandLine& commandLine) {
    switch (commandLine.kind) {
    case CommandLine::Kind::Nothing: break;
    case CommandLine::Kind::Url: OpenAddress(commandLine.text); break;
    case CommandLine::Kind::Shortcut:
        OpenAddress(Shell_ReadInternetShortcut(commandLine.text).value_or(""));
        break;
    case CommandLine::Kind::Archive:
        // An archive does not pass through OpenAddress(), so the focus and the completion list are
        // not touched here. Of the possible results only Missing is reported at this point.
        if (Shell_OpenLocalArchive(commandLine.text) == ArchiveResult::Missing)
            Shell_ReportUnreadable();
        break;
    }
}

void CMainFrame::OnCopyData(std::string_view line) {
    platform::BringScreenToFront();
    // The sender's text ends at its first NUL, or at the end of what arrived.
    const CommandLine commandLine = Shell_ParseCommandLine(line.substr(0, line.find('\0')));
    // An archive runs the engine, which a dialog may have stopped in the middle of a tick.
    if (commandLine.kind == CommandLine::Kind::Archive && platform::Dialog::Top())
        platform::Beep();
    else
        Open(commandLine);
}

// Ties the box and its completion list together. Typing refills the list, the arrow keys walk it,
// and a change of selection opens the chosen address. The list hides when the focus leaves the
// pair.
void CMainFrame::CreateLocationBar() {
    jumpBar_.AddButton(Command_UrlJump, Image_Jump, "Go");
    securityBar_.AddButton(Command_Security, 0, "Security");
    platform::Form{locationBand_, platform::Spacing::Bands}.Row(
        {&location_, &jumpBar_, &securityBar_}, &location_);
    commands.Add(Command_UrlJump, [this] { OnUrlJump(); });
    commands.Add(
        Command_LocationBar, [this] { OnToggleLocationBar(); },
        [this] { return CommandState{.checked = locationBand_.IsShown()}; });

    location_.SetLimit(kLongestEntry);
    location_.onKeyDown = [this](const auto& event) { return OnBoxKey(event, location_); };
    location_.onEdit = [this] { OnLocationEditChange(); };
    location_.onChoose = [this](int index) { OpenAddress(location_.ItemText(index)); };
    location_.onDropDown = [this] { OnLocationDropDown(); };
    location_.onFocus = [this](bool gained) {
        gained ? OnLocationSetFocus() : OnLocationKillFocus();
    };

    completion_.Show(false);
    completion_.onSelectionChange = [this] { OnCompletionSelChange(); };
    completion_.onFocus = [this](bool gained) {
        if (!gained)
            OnCompletionKillFocus();
    };
}

// The list is filled at the moment it drops, so addresses recorded since the last time are in it
// without anything having to keep the box up to date.
void CMainFrame::OnLocationDropDown() {
    HideUrlCompletion();
    const CBrowserHost& host = Shell_GetBrowserHost();
    FillWith(location_, host.GetTypedUrlCount(), [&](size_t n) { return host.GetTypedUrl(n); });
}

void CMainFrame::OnLocationSetFocus() {
    TPlat_ShowSoftKeyboard(true);
    if (Focused() != &completion_)
        HideUrlCompletion();
}

void CMainFrame::OnLocationKillFocus() {
    TPlat_ShowSoftKeyboard(false);
    // When the focus has gone to the list, the user is about to choose from it. Hiding it now
    // would take it away before the selection arrives.
    if (Focused() != &completion_)
        HideUrlCompletion();
}

// Runs for a choice in the list and, through OnGo(), for a marked entry. The entry is opened as it
// stands, without WithScheme().
void CMainFrame::OnCompletionSelChange() {
    location_.SetText(completion_.ItemText(completion_.Selection()));
    OpenAddress(location_.Text());
}

void CMainFrame::OnCompletionKillFocus() {
    HideUrlCompletion();
}

// Serves both the location box and the search box. True means that the key is used up, which for
// Tab is all that happens. Up and Down give false in the search box, and in the location box while
// no completions are shown, so the box can treat them in its own way.
bool CMainFrame::OnBoxKey(const platform::Event& event, ComboBox& box) {
    const bool inLocation = &box == &location_;
    switch (event.key) {
    case Key::Tab: return true;
    case Key::Escape: OnEscape(); return true;
    case Key::Enter: inLocation ? OnGo() : OnFindNext(); return true;
    case Key::Up: return inLocation && StepThroughCompletion(-1);
    case Key::Down: return inLocation && StepThroughCompletion(1);
    default: return false;
    }
}

// The arrows walk the shown completions while the typing stays in the box, which takes the text
// of the one that is marked.
bool CMainFrame::StepThroughCompletion(int step) {
    if (!completion_.IsShown() || completion_.Count() == 0)
        return false;
    // The ends do not wrap: of three entries, Down on index 2 stays at 2. From a selection of -1,
    // Down gives 0, and Up gives -2, which is raised to 0. The check for an empty list must come
    // first, because std::clamp needs an upper bound that is not below the lower.
    const int index = std::clamp(completion_.Selection() + step, 0, completion_.Count() - 1);
    completion_.Select(index);
    location_.SetText(completion_.ItemText(index));
    return true;
}

// The Go button opens the text without recording it as a typed address; Enter, by way of OnGo(),
// does record it.
void CMainFrame::OnUrlJump() {
    OpenAddress(WithScheme(location_.Text()));
}

void CMainFrame::OnGo() {
    // A completion marked with the arrows opens as a tapped one does, without being recorded again.
    const int marked = completion_.IsShown() ? completion_.Selection() : -1;
    // The mark counts only while the box still holds the marked entry's text. Otherwise the text
    // in the box is what gets opened.
    if (marked >= 0 && completion_.ItemText(marked) == location_.Text()) {
        OnCompletionSelChange();
        return;
    }
    const std::string address = WithScheme(location_.Text());
    Shell_GetBrowserHost().SaveTypedUrl(Shell_WideToAddress(address));
    OpenAddress(address);
}

void CMainFrame::OnLocationEditChange() {
    completion_.Clear();
    const std::string prefix = Shell_WideToAddress(WithScheme(location_.Text()));
    for (const std::string& url : Shell_GetBrowserHost().FindTypedUrl(prefix))
        completion_.Add(Shell_AddressToWide(url));
    const platform::Rect box = location_.Bounds();
    // The box lies in locationBand_ and the list in the frame itself, so the box's lower left
    // corner has to go by way of the screen to reach the frame's coordinates.
    const platform::Point corner = FromScreen(location_.ToScreen({0, box.height}));
    completion_.SetBounds(platform::Rect::At(corner, {box.width, kCompletionHeight}));
    completion_.BringToTop();
    // The list is shown only when something matched, so an edit that matches nothing also hides
    // the list left by the one before.
    completion_.Show(completion_.Count() > 0);
}

void CMainFrame::HideUrlCompletion() {
    completion_.Show(false);
}

void CMainFrame::RestoreLocationText() {
    // Without a URL from the engine the text in the box stays as it is.
    if (const ScopedAtom url = TWindow_GetUrl(Shell_GetEngine(), GetCurrentEngineWindow()))
        location_.SetText(Shell_AddressToWide(TAtom_View(url)));
}

void CMainFrame::ResetLocationBar() {
    HideUrlCompletion();
    RestoreLocationText();
}

void CMainFrame::OnToggleLocationBar() {
    ResetLocationBar();
    // The setting is changed first because ShowInitialBands() shows or hides the band by it.
    Shell_GetPref().locationBar = !locationBand_.IsShown();
    ShowInitialBands();
    Shell_GetApp().SaveSettings();
}

void CMainFrame::OnOpenFile() {
    ResetLocationBar();
    const auto path = platform::ChooseFileToOpen(
        "HTML (*.html,*.htm)|*.html,*.htm|GIF (*.gif)|*.gif|"
        "JPEG (*.jpeg,*.jpg,*.jpe)|*.jpeg,*.jpg,*.jpe|TEXT (*.txt)|*.txt|ALL (*.*)|*.*||");
    // After a cancelled dialog the URL is empty: nothing is recorded, and OpenAddress() only hands
    // the focus to the page.
    const std::string url = path ? Shell_FileUrlOf(*path) : "";
    if (path)
        Shell_GetBrowserHost().SaveTypedUrl(url);
    OpenAddress(url);
}

void CMainFrame::CreateSearchBar() {
    findBar_.AddButton(Command_FindNext, Image_FindNext, "Find Next");
    findBar_.AddButton(Command_FindPrevious, Image_FindPrevious, "Find Previous");
    findBar_.AddButton(Command_CloseSearch, Image_CloseBar, "Close");
    platform::Form{searchBand_, platform::Spacing::Bands}.Row({&search_, &findBar_}, &search_);
    searchBand_.Show(false);
    commands.Add(Command_FindNext, [this] { OnFindNext(); });
    commands.Add(Command_FindPrevious, [this] { OnFindPrevious(); });
    commands.Add(Command_CloseSearch, [this] { OnCloseSearch(); });
    commands.Add(
        Command_PageSearch, [this] { OnPageSearch(); },
        [this] { return CommandState{.checked = searchBand_.IsShown()}; });

    search_.SetLimit(kLongestEntry);
    search_.onKeyDown = [this](const auto& event) { return OnBoxKey(event, search_); };
    // The flag for focus gained or lost is passed straight on, so the input panel comes and goes
    // with the focus.
    search_.onFocus = TPlat_ShowSoftKeyboard;
    search_.onDropDown = [this] { OnSearchDropDown(); };
}

void CMainFrame::OnSearchDropDown() {
    const CBrowserHost& host = Shell_GetBrowserHost();
    FillWith(search_, host.GetSearchWordCount(), [&](size_t n) { return host.GetSearchWord(n); });
}

void CMainFrame::OnPageSearch() {
    ResetLocationBar();
    if (searchBand_.IsShown()) {
        OnCloseSearch();
    } else {
        // The band has to be visible before its box can take the focus.
        ShowPageSearchBand();
        search_.SetFocus();
    }
}

void CMainFrame::OnCloseSearch() {
    // The focus leaves the search box before the band is hidden, so it is not left in a control
    // that cannot be seen.
    FocusPage();
    HidePageSearchBand();
}

void CMainFrame::ShowPageSearchBand() {
    ShowBand(searchBand_, true);
}

void CMainFrame::HidePageSearchBand() {
    ShowBand(searchBand_, false);
}

void CMainFrame::OnFindNext() {
    Find(true);
}

void CMainFrame::OnFindPrevious() {
    Find(false);
}

void CMainFrame::Find(bool forward) {
    TWindow* window = GetCurrentEngineWindow();
    const std::string word = search_.Text();
    // With no window or no word the focus stays where it is, and nothing is recorded.
    if (!window || word.empty())
        return;
    FocusPage();
    // The word is recorded before the search, so one that is not found is kept as well.
    Shell_GetBrowserHost().SaveSearchWord(Shell_WideToAddress(word));

    Flags<FindOption> options;
    if (!forward)
        options.set(FindOption::Backward);
    if (!Shell_GetPref().caseSensitiveSearch)
        options.set(FindOption::IgnoreCase);
    // A word that the page's character set cannot spell is not in the page.
    const Charset charset = Shell_GetTextCharset(window->selectionFrame);
    const std::string bytes = Shell_WideToMultiByte(word, charset);
    // The word is compared after a trip into the page's character set and back. If a character was
    // lost on the way the two differ, and the beep comes without any search.
    if (Shell_MultiByteToWide(bytes, charset) != word ||
        !FindInPage(*window, bytes, charset, options))
        platform::Beep();
}

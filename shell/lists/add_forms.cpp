/*
 * Builds the forms that add a bookmark or a page memo from the current page, and writes the file
 * when the user confirms. The Shell_Make functions construct a form, ask it whether there is
 * anything to add, and put a plain message form in its place if not. Activate fills the folder
 * choice each time a form is shown. OnOk has ChooseNewFile settle the path, writes the file and
 * closes the list window that owns the form.
 */
#include "shell/lists/add_forms.h"

#include "core/host/entry_points.h"
#include "core/loading/page_info.h"
#include "platform/files.h"
#include "platform/form.h"
#include "shell/app/app.h"
#include "shell/app/paths.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/lists/favorites.h"
#include "shell/lists/page_archive.h"

namespace {

constexpr int kLongestName = 210;
constexpr size_t kArchivePiece = 1000;
constexpr std::string_view kAddBookmarkTitle = "Add Bookmark";
constexpr std::string_view kAddPageMemoTitle = "Add Page Memo";
constexpr platform::BoxStyle kReplaceBox{platform::BoxButtons::OkCancel,
                                         platform::BoxIcon::Question};

/// What an add dialog makes: its caption, the suffix of its files and the question before one of
/// them is replaced.
struct NewFileKind {
    std::string_view caption;
    std::string_view suffix;
    std::string_view replaceQuestion;
};

constexpr NewFileKind kNewBookmark{kAddBookmarkTitle, kBookmarkSuffix,
                                   "A Bookmark with that\nname already exists.\nOK to overwrite?"};
constexpr NewFileKind kNewPageMemo{kAddPageMemoTitle, kPageMemoSuffix,
                                   "A Page Memo with that\nname already exists.\nOK to overwrite?"};

/// The file that the typed name and the chosen folder make, once the user agrees to replace one of
/// that name. Nothing when the name is refused or the user declines, or when the folder has gone,
/// which closes the list window.
std::optional<std::string> ChooseNewFile(CListWnd& owner, std::string_view typed,
                                         const CFolderCombo& folders, const NewFileKind& kind) {
    // The caption goes along to the name check. A refused name ends here, before the folder is
    // looked at.
    const auto name = Shell_CheckFileName(typed, kind.caption);
    if (!name)
        return std::nullopt;
    const std::string folder = folders.GetSelectedPath();
    if (!Shell_FolderExists(folder)) {
        Shell_ReportUnwritable();
        owner.Close();
        return std::nullopt;
    }
    // Joined without a separator, so the folder's path must already end with one.
    std::string path = folder + *name + std::string{kind.suffix};
    // The question comes up only when the file exists, because && stops at the first false
    // operand.
    if (platform::FileExists(path) &&
        !Shell_MessageBox(kind.replaceQuestion, kind.caption, kReplaceBox))
        return std::nullopt;
    return path;
}

/// The title of the current page, or nothing when the current window shows none.
std::optional<std::string> CurrentTitle() {
    TBrowser& engine = Shell_GetEngine();
    TWindow* window = Shell_GetMainFrame().GetCurrentEngineWindow();
    // A window without an address counts as showing no page, even if it has a title.
    const ScopedAtom url = window ? TWindow_GetUrl(engine, window) : ScopedAtom{};
    if (!url)
        return std::nullopt;
    const ScopedStr title = TWindow_GetTitle(engine, window);
    // A page without a title gives an empty string, which is not the same as nothing:
    // CAddBookmarkDlg still accepts such a page and starts with an empty name.
    return Shell_MultiByteToWide(title ? TStrHandle_View(title) : "");
}

/// Whether the current window has a page that a memo can hold.
bool CurrentPageCanBeSaved() {
    // The call needs somewhere to put its results, but only its status matters here.
    // Shell_SavePageMemo asks again when it writes.
    TPageInfo info;
    TWindow* window = Shell_GetMainFrame().GetCurrentEngineWindow();
    return window && TWindow_GetPageInfo(Shell_GetEngine(), window, info) == Status::Ok;
}

}  // namespace

CAddBookmarkDlg::CAddBookmarkDlg(CListWnd& owner) : CSipDlg{owner, kAddBookmarkTitle} {
    Shell_GetMainFrame().ResetLocationBar();
    TWindow* window = Shell_GetMainFrame().GetCurrentEngineWindow();
    const ScopedAtom url = window ? TWindow_GetUrl(Shell_GetEngine(), window) : ScopedAtom{};
    const auto title = CurrentTitle();
    // Must be settled in the constructor, since Shell_MakeAddBookmarkPage asks for it right
    // afterwards.
    cannotAdd_ = !url || !title;
    name_.SetLimit(kLongestName);
    if (!cannotAdd_) {
        // A long title is cut to the limit that also holds for typed names.
        name_.SetText(platform::FirstCharacters(*title, kLongestName));
        address_.SetText(Shell_AddressToWide(TAtom_View(url)));
    }
    platform::Form{*this}
        .Field("Name :", name_)
        .Field("Address\n(URL) :", address_)
        .Field("Folder :", folder_)
        .Buttons({&ok_, &cancel_});
}

void CAddBookmarkDlg::Activate(bool shown) {
    if (!shown)
        return;
    // The root is set on each showing, not once in the constructor, so the choice starts afresh
    // from the favorites folder.
    folder_.SetRoot(kFavoritesFolder);
    name_.SetFocus();
}

void CAddBookmarkDlg::OnOk() {
    const auto path = ChooseNewFile(owner_, name_.Text(), folder_, kNewBookmark);
    // Nothing is written and the form stays as it is, so the user can try another name, unless
    // ChooseNewFile has closed the list window.
    if (!path)
        return;
    if (!Shell_WriteInternetShortcut(*path, address_.Text()))
        Shell_ReportUnwritable();
    // The list window closes even when writing failed, after the user has been told.
    owner_.Close();
}

CAddPageMemoDlg::CAddPageMemoDlg(CListWnd& owner) : CSipDlg{owner, kAddPageMemoTitle} {
    Shell_GetMainFrame().ResetLocationBar();
    cannotAdd_ = !CurrentPageCanBeSaved();
    name_.SetLimit(kLongestName);
    // A missing title just leaves the name empty. Whether a memo can be added depends on
    // CurrentPageCanBeSaved alone, while the bookmark form needs an address and a title.
    if (const auto title = CurrentTitle(); title && !cannotAdd_)
        name_.SetText(platform::FirstCharacters(*title, kLongestName));
    // A new location brings its own folders. The callback may hold `this` because `location_` is a
    // member and goes away with the form.
    location_.onLocationChosen = [this] { folder_.SetRoot(location_.GetSelectedRoot()); };
    platform::Form{*this}
        .Field("Name :", name_)
        .Field("Folder :", folder_)
        .Field("Location :", location_)
        .Buttons({&ok_, &cancel_});
}

void CAddPageMemoDlg::Activate(bool shown) {
    if (!shown)
        return;
    // The locations must be filled in before the next line asks which one is selected.
    location_.FillLocations();
    folder_.SetRoot(location_.GetSelectedRoot());
    name_.SetFocus();
}

void CAddPageMemoDlg::OnOk() {
    const auto path = ChooseNewFile(owner_, name_.Text(), folder_, kNewPageMemo);
    if (!path)
        return;
    (void)Shell_SavePageMemo(*path);
    // The result of saving is dropped above because Shell_SavePageMemo reports a failure itself.
    // The list window closes either way.
    owner_.Close();
}

bool Shell_SavePageMemo(const std::string& path) {
    TPageInfo info;
    TWindow* window = Shell_GetMainFrame().GetCurrentEngineWindow();
    // Each step runs only if the one before succeeded, so the archive is written only from page
    // information that was really filled in. All three failures lead to the same message.
    const bool saved = window &&
                       TWindow_GetPageInfo(Shell_GetEngine(), window, info) == Status::Ok &&
                       Shell_WritePageArchive(path, info, kArchivePiece);
    if (!saved)
        Shell_ReportUnwritable();
    return saved;
}

// The form has a text but no buttons, so there is nothing to confirm.
CCannotAddDlg::CCannotAddDlg(CannotAddKind kind, CListWnd& owner)
    : CSipDlg{owner, kind == CannotAddKind::Bookmark ? kAddBookmarkTitle : kAddPageMemoTitle} {
    platform::Form{*this}.Text(
        kind == CannotAddKind::Bookmark ? "Cannot add Bookmark." : "Cannot add Page Memo.",
        platform::Alignment::Center);
}

std::unique_ptr<CSipDlg> Shell_MakeAddBookmarkPage(CListWnd& owner) {
    auto form = std::make_unique<CAddBookmarkDlg>(owner);
    if (!form->CannotAdd())
        return form;
    // The unusable form is destroyed before its replacement is made, so that two forms for the
    // same owner do not exist at once.
    form.reset();
    return std::make_unique<CCannotAddDlg>(CannotAddKind::Bookmark, owner);
}

std::unique_ptr<CSipDlg> Shell_MakeAddPageMemoPage(CListWnd& owner) {
    auto form = std::make_unique<CAddPageMemoDlg>(owner);
    if (!form->CannotAdd())
        return form;
    // As for bookmarks, the first form must be gone before the message form is constructed.
    form.reset();
    return std::make_unique<CCannotAddDlg>(CannotAddKind::PageMemo, owner);
}

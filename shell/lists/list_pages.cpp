/*
 * Fills the tabs of the list window and carries out the chosen tap action on a row. CFileListPage
 * does the work for stored files, shaped by a FilePageKind, and its subclasses replace how an item
 * is opened, edited or deleted; CHistoryPage does the same for the engine's visited pages. Each
 * row carries an index into items_, so sorting moves rows and leaves items_ alone. FillList
 * rebuilds both together and destroys the old items, so no item reference may be used after it.
 * The tap action belongs to the owning window, which the pages also tell whether there is anything
 * to delete.
 */
#include "shell/lists/list_pages.h"

#include <algorithm>

#include "core/history/visited_store.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/app/paths.h"
#include "shell/frame/button_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/lists/edit_dialogs.h"
#include "shell/requests/page_dialogs.h"

namespace {

constexpr platform::BoxStyle kConfirmBox{platform::BoxButtons::OkCancel,
                                         platform::BoxIcon::Question, true};
constexpr std::string_view kDeleteAllQuestion = "Deleting all.\nContinue?";
constexpr std::string_view kAllTypes = "ALL";
// Activate selects the first entry, so the page opens on ".html". The last one stands for no
// filter.
constexpr std::string_view kMiscTypes[] = {".html", ".htm", ".jpg", ".gif", ".txt", kAllTypes};

// The sort keys stand in the order of the columns, because SortBy looks up a clicked column by its
// index; a new column needs its key at the same place. The two flags are choosesLocation and
// choosesType. With the first one false, the page stays below kFavoritesFolder.
const FilePageKind kBookmarkKind{
    "Bookmark",
    kBookmarkSuffix,
    "Delete this Bookmark?",
    false,
    false,
    {{"Name", 100}, {"Folder", 100}, {"Date", 70}},
    {SortKey::Name, SortKey::Folder, SortKey::Time},
};
const FilePageKind kPageMemoKind{
    "Page Memo",
    kPageMemoSuffix,
    "Delete this Page Memo?",
    true,
    false,
    {{"Name", 100}, {"Folder", 100}, {"Date", 70}},
    {SortKey::Name, SortKey::Folder, SortKey::Time},
};
// The suffix is empty because FillList takes it from the "Type :" selector on this page.
const FilePageKind kMiscKind{
    "Misc",
    {},
    "Delete this file?",
    true,
    true,
    {{"Name", 75}, {"Folder", 75}, {"Type", 40}, {"Date", 75}},
    {SortKey::Name, SortKey::Folder, SortKey::Type, SortKey::Time},
};

// Negative, zero or positive, as a before, equal to or after b. Times are compared rather than
// subtracted, which gives -1, 0 or 1 without overflow. History items keep their address in path,
// so Folder and Address share a case.
int Compare(const TFavItem& a, const TFavItem& b, SortKey key) {
    switch (key) {
    case SortKey::Name: return platform::CompareForUser(a.name, b.name);
    case SortKey::Folder:
    case SortKey::Address: return platform::CompareForUser(a.path, b.path);
    case SortKey::Type:
        return platform::CompareForUser(Shell_GetExtension(a.name), Shell_GetExtension(b.name));
    case SortKey::Time: return (a.time > b.time) - (a.time < b.time);
    }
    return 0;
}

/// Sorts by the column in the page's direction, which then turns for the next click.
void SortRows(platform::ReportList& list, const CFavItemArray& items, SortKey key, int& direction) {
    // Equal rows give 0 in either direction and so are never "less", which keeps the ordering
    // strict. With sign -1 a result of 1 becomes -1, and the greater item comes first.
    const int sign = direction;
    list.Sort([&](size_t a, size_t b) { return Compare(*items[a], *items[b], key) * sign < 0; });
    direction = -direction;
}

/// The folder below the page's root, with slashes. The chosen folder's own files keep a final
/// slash, so that they read apart from those of a sub-folder of that name.
std::string FolderColumn(const TFavItem& item, std::string_view root, std::string_view chosen) {
    // With the root "\My Documents\", an item in "\My Documents\Work\" shows "Work" while the root
    // is chosen, and "Work/" once that folder itself is chosen. Items directly in the root show
    // nothing.
    std::string folder = item.path.starts_with(root) ? item.path.substr(root.size()) : item.path;
    if (item.path != chosen && folder.ends_with('\\'))
        folder.pop_back();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

}  // namespace

// The page keeps a reference to the kind, which must therefore outlive it; the kinds above are
// constants of the whole program.
CFileListPage::CFileListPage(CListWnd& owner, const FilePageKind& kind)
    : CSipDlg{owner, kind.title}, kind_{kind}, list_{*this, kind.columns} {
    platform::Form form{*this};
    form.Field("Folder :", folder_);
    if (kind.choosesLocation) {
        location_.emplace(*this);
        form.Field("Location :", *location_);
        location_->onLocationChosen = [this] {
            // exchange stores the new selection and returns the old one, so choosing the same
            // location again neither resets the folder nor refills the list.
            if (std::exchange(shownLocation_, location_->Selection()) == location_->Selection())
                return;
            folder_.SetRoot(location_->GetSelectedRoot());
            FillList();
        };
    }
    if (kind.choosesType) {
        type_.emplace(*this);
        form.Field("Type :", *type_);
        type_->onChoose = [this](int index) {
            if (std::exchange(shownType_, index) != index)
                FillList();
        };
    }
    form.Buttons({&cancel_}).Fill(list_);
    folder_.onFolderChosen = [this] { FillList(); };
    list_.onActivate = [this](int row) { Tap(row); };
    list_.onHeadingClick = [this](int column) { SortBy(column); };
}

std::string CFileListPage::RootFolder() const {
    return location_ ? location_->GetSelectedRoot() : std::string{kFavoritesFolder};
}

// Runs whenever the tab is shown, so that the list reflects the files of that moment. The order
// matters: RootFolder reads the location, and FillList reads the type and the folder, so the
// selectors are set before the list is filled.
void CFileListPage::Activate(bool shown) {
    if (!shown)
        return;
    list_.SetFocus();
    if (location_) {
        location_->FillLocations();
        shownLocation_ = location_->Selection();
    }
    if (type_) {
        type_->Clear();
        for (std::string_view type : kMiscTypes)
            type_->Add(type);
        type_->Select(0);
        shownType_ = 0;
    }
    folder_.SetRoot(RootFolder());
    FillList();
    // Sorts by folder, ascending. SortBy turns the direction, so it is set back to 1 for the first
    // click on a heading to sort ascending too.
    direction_ = 1;
    SortBy(1);
    direction_ = 1;
}

void CFileListPage::FillList() {
    list_.Clear();
    items_.clear();
    std::string suffix{kind_.suffix};
    // A page with a type selector ignores the kind's suffix. "ALL", or no selection, gives an
    // empty one.
    if (type_)
        suffix = type_->Selection() >= 0 && type_->ItemText(type_->Selection()) != kAllTypes
                     ? type_->ItemText(type_->Selection())
                     : "";
    // Empty when the root does not exist; then nothing is listed and the page stays blank.
    const std::string chosen = folder_.GetSelectedPath();
    if (!chosen.empty())
        Shell_ListFiles(items_, RootFolder(), folder_.GetPathBelowRoot(), suffix, 1);
    const std::string root = RootFolder();
    for (size_t index = 0; index < items_.size(); ++index) {
        const TFavItem& item = *items_[index];
        // The cells must follow the order of the kind's columns, with the type between folder and
        // date.
        std::vector<std::string> cells{Shell_FileTitle(item), FolderColumn(item, root, chosen)};
        if (type_)
            cells.push_back(Shell_GetExtension(item.name));
        cells.push_back(Shell_FormatFileTime(item.time));
        list_.AddRow(cells, index);
    }
    owner_.EnableDeleteAll(!items_.empty());
}

void CFileListPage::SortBy(int column) {
    if (column >= 0 && column < static_cast<int>(kind_.sortKeys.size()))
        SortRows(list_, items_, kind_.sortKeys[column], direction_);
}

// On false the list has been refilled and the item no longer exists, so the caller must return at
// once without touching it.
bool CFileListPage::StillThere(const TFavItem& item) {
    if (platform::FileExists(item.GetPath()))
        return true;
    Shell_ReportUnreadable();
    FillList();
    return false;
}

void CFileListPage::Tap(int row) {
    if (row < 0 || row >= list_.Count())
        return;
    // The row is a place on the screen; after a sort only its row data leads to the right item.
    const TFavItem& item = *items_[list_.RowData(row)];
    switch (owner_.GetTapAction()) {
    case ListCommand_Open: Open(item); break;
    case ListCommand_Edit: Edit(item); break;
    case ListCommand_Delete:
        if (!Shell_MessageBox(kind_.deleteQuestion, kind_.title, kConfirmBox))
            return;
        if (!Delete(item)) {
            Shell_ReportUndeletable();
            FillList();
            return;
        }
        // Only the row goes. The item stays in items_, because erasing it would shift the indexes
        // that the other rows carry. This is why the count below is taken from the list.
        list_.RemoveRow(row);
        owner_.EnableDeleteAll(list_.Count() > 0);
        break;
    }
}

void CFileListPage::Open(const TFavItem& item) {
    if (Shell_OpenLocalFile(item.GetPath()))
        owner_.Close();
    else
        Shell_ReportUnreadable();
}

void CFileListPage::Edit(const TFavItem& item) {
    // Reading the file first keeps the dialog from opening on one that is gone or unreadable.
    if (!platform::ReadFile(item.GetPath())) {
        Shell_ReportUnreadable();
        FillList();
        return;
    }
    // The list is refilled however the dialog ended, as the file may have changed.
    CEditMiscDlg{item.GetPath()}.Run();
    FillList();
}

bool CFileListPage::Delete(const TFavItem& item) {
    return platform::DeleteFile(item.GetPath());
}

// Registrations of the deleted bookmarks are left to the upkeep of their folder.
void CFileListPage::DeleteAll() {
    if (!Shell_MessageBox(kDeleteAllQuestion, kind_.title, kConfirmBox)) {
        FillList();
        return;
    }
    for (const auto& item : items_) {
        // Stops at the first file that cannot be deleted. Those before it are gone, and the refill
        // shows what is left.
        if (!platform::DeleteFile(item->GetPath())) {
            Shell_ReportUndeletable();
            break;
        }
    }
    FillList();
}

CBookmarkPage::CBookmarkPage(CListWnd& owner) : CFileListPage{owner, kBookmarkKind} {}

void CBookmarkPage::Open(const TFavItem& item) {
    if (!StillThere(item))
        return;
    if (Shell_OpenBookmarkUrl(item.GetPath()))
        owner_.Close();
    else
        Shell_ReportUnreadable();
}

void CBookmarkPage::Edit(const TFavItem& item) {
    if (!StillThere(item))
        return;
    CEditBookmarkDlg{item.GetPath()}.Run();
    FillList();
}

bool CBookmarkPage::Delete(const TFavItem& item) {
    return Shell_DeleteBookmark(item.GetPath());
}

CPageMemoPage::CPageMemoPage(CListWnd& owner) : CFileListPage{owner, kPageMemoKind} {}

void CPageMemoPage::Open(const TFavItem& item) {
    if (!StillThere(item))
        return;
    const auto size = Shell_GetFileSize(item);
    // An empty file holds no page, so it is reported like an unreadable one.
    if (!size || *size == 0)
        return Shell_ReportUnreadable();
    ArchiveResult result;
    {
        // Modeless, so that the archive can be opened while the notice is up. The block ends its
        // life before any message appears.
        CTextPopupDlg wait{"Opening Page Memo.\n\nPlease wait...", "Read"};
        wait.ShowModeless();
        result = Shell_OpenLocalArchive(item.GetPath());
    }
    if (result == ArchiveResult::Missing)
        Shell_ReportUnreadable();
    // Results other than Missing and Shown end here without a message from this page, and the
    // window stays open.
    if (result != ArchiveResult::Shown)
        return;
    Shell_GetMainFrame().buttonBar().UpdateButtons();
    owner_.Close();
}

void CPageMemoPage::Edit(const TFavItem& item) {
    if (!StillThere(item))
        return;
    CEditPageMemoDlg{item.GetPath()}.Run();
    FillList();
}

CMiscPage::CMiscPage(CListWnd& owner) : CFileListPage{owner, kMiscKind} {}

CHistoryPage::CHistoryPage(CListWnd& owner)
    : CSipDlg{owner, "History"}, list_{*this, {{"Name", 120}, {"Date", 65}, {"Address", 100}}} {
    platform::Form{*this}.Fill(list_);
    list_.onActivate = [this](int row) { Tap(row); };
    list_.onHeadingClick = [this](int column) { SortBy(column); };
}

void CHistoryPage::Activate(bool shown) {
    // Visited pages cannot be edited. The call comes before the early return because leaving the
    // tab has to enable the button again for the others.
    owner_.EnableTapActionButton(ListCommand_Edit, !shown);
    if (!shown)
        return;
    // Another tab may have left Edit chosen, for which Tap has no case here.
    owner_.SetTapAction(ListCommand_Open);
    list_.SetFocus();
    FillList();
}

void CHistoryPage::FillList() {
    list_.Clear();
    items_.clear();
    for (const TVisitedEntry& entry : Shell_GetBrowserHost().GetHistoryStore().entries) {
        const auto time =
            static_cast<std::time_t>(TDate_ToMillis(entry.lastVisit) / kMillisPerSecond);
        // A visited page borrows the file item's fields: the title as name and the address as
        // path. Tap later opens and deletes by that path.
        items_.push_back(std::make_unique<TFavItem>(
            TFavItem{.name = Shell_MultiByteToWide(TStrHandle_View(entry.title), entry.charset),
                     .path = std::string{TAtom_View(entry.url)},
                     .time = time}));
        const TFavItem& item = *items_.back();
        list_.AddRow({item.name, Shell_FormatFileTime(item.time), item.path}, items_.size() - 1);
    }
    owner_.EnableDeleteAll(!items_.empty());
}

void CHistoryPage::SortBy(int column) {
    // In the order of this page's columns: name, date, address.
    constexpr SortKey kKeys[] = {SortKey::Name, SortKey::Time, SortKey::Address};
    if (column >= 0 && column < static_cast<int>(std::size(kKeys)))
        SortRows(list_, items_, kKeys[column], direction_);
}

void CHistoryPage::Tap(int row) {
    if (row < 0 || row >= list_.Count())
        return;
    const TFavItem& item = *items_[list_.RowData(row)];
    switch (owner_.GetTapAction()) {
    case ListCommand_Open:
        Shell_OpenHistoryUrl(item.path);
        owner_.Close();
        break;
    case ListCommand_Delete:
        if (!Shell_MessageBox("Delete this History?", "History", kConfirmBox))
            return;
        if (Shell_DeleteHistoryEntry(item.path)) {
            // The item stays in items_ here too, so that the remaining rows keep valid indexes.
            list_.RemoveRow(row);
            owner_.EnableDeleteAll(list_.Count() > 0);
        }
        break;
    default: break;
    }
}

void CHistoryPage::DeleteAll() {
    if (!Shell_MessageBox(kDeleteAllQuestion, "History", kConfirmBox))
        return;
    // Clears the engine's own store, not just the view; the refill then finds nothing and disables
    // "Delete All".
    TVisitedStore_Clear(Shell_GetBrowserHost().GetHistoryStore());
    FillList();
}

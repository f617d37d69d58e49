#include "shell/lists/edit_dialogs.h"

#include "platform/files.h"
#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/paths.h"
#include "shell/frame/message_box.h"
#include "shell/lists/favorites.h"

namespace {

constexpr int kLongestName = 210;
constexpr platform::BoxStyle kReplaceBox{platform::BoxButtons::OkCancel,
                                         platform::BoxIcon::Question, true};

const EditKind kBookmarkEdit{
    "Edit Bookmark",         "Bookmark",
    kBookmarkSuffix,         "A Bookmark with that\nname already exists.\nOK to overwrite?",
    "Delete this Bookmark?", true};
const EditKind kPageMemoEdit{
    "Edit Page Memo",         "Page Memo",
    kPageMemoSuffix,          "A Page Memo with that\nname already exists.\nOK to overwrite?",
    "Delete this Page Memo?", false};
const EditKind kMiscEdit{
    "Edit Misc",         "Misc", {}, "A file with that\nname already exists.\nOK to overwrite?",
    "Delete this file?", false};

}  // namespace

CEditFileDlg::CEditFileDlg(const EditKind& kind, std::string path)
    : Dialog{kind.title}, kind_{kind}, path_{std::move(path)} {
    name_.SetLimit(kLongestName);
    platform::Form form{*this};
    form.Field("Name :", name_).Field("Folder :", folder_);
    if (kind.isBookmark) {
        address_.emplace(*this, platform::EditStyle::Paragraph);
        address_->SetReadOnly(true);
        form.Field("Address (URL) :", *address_);
    } else {
        location_.emplace(*this);
        form.Field("Location :", *location_);
        location_->onLocationChosen = [this] { folder_.SetRoot(location_->GetSelectedRoot()); };
    }
    if (kind.suffix.empty()) {
        type_.emplace(*this);
        form.Field("Type :", *type_);
    }
    form.Buttons({&save_, &delete_, &cancel_});
}

int CEditFileDlg::Run() {
    const std::string file = Shell_StripFolder(path_);
    if (address_) {
        const auto url = Shell_ReadInternetShortcut(path_);
        if (!url) {
            Shell_ReportUnreadable();
            return platform::kDialogCancel;
        }
        address_->SetText(*url);
    }
    // A name without a dot is all name, with no type.
    const size_t dot = file.rfind('.');
    name_.SetText(file.substr(0, dot));
    extension_ = dot == std::string::npos ? std::string{} : file.substr(dot);
    if (type_)
        type_->SetText(extension_);
    return DoModal();
}

void CEditFileDlg::OnInitDialog() {
    const std::string folder = Shell_FolderOf(path_);
    if (location_) {
        location_->FillLocations();
        location_->SelectLocationOf(path_);
        folder_.SetRoot(location_->GetSelectedRoot());
    } else {
        folder_.SetRoot(kFavoritesFolder);
    }
    folder_.FillTree(folder);
    name_.SetFocus();
}

bool CEditFileDlg::Move(const std::string& to) {
    return kind_.isBookmark ? Shell_MoveBookmark(path_, to) : platform::MoveFile(path_, to);
}

void CEditFileDlg::OnSave() {
    const auto name = Shell_CheckFileName(name_.Text(), kind_.caption);
    if (!name)
        return;
    const std::string folder = folder_.GetSelectedPath();
    if (!Shell_FolderExists(folder))
        return Shell_ReportUnwritable();
    const std::string target =
        folder + *name + std::string{kind_.suffix.empty() ? extension_ : kind_.suffix};
    if (!platform::FileExists(path_)) {
        Shell_ReportUnreadable();
        return EndDialog(platform::kDialogCancel);
    }
    if (target == path_)
        return EndDialog(platform::kDialogCancel);
    // Another case of the same name is the same file, which is renamed rather than replaced.
    if (!platform::EqualsIgnoringCase(target, path_) && platform::FileExists(target) &&
        !Shell_MessageBox(kind_.replaceQuestion, kind_.caption, kReplaceBox))
        return;
    // The move replaces an older file only when it succeeds, so a failure loses nothing.
    if (Move(target))
        (void)Shell_TouchFile(target);
    else
        Shell_ReportUnwritable();
    EndDialog(platform::kDialogOk);
}

void CEditFileDlg::OnDelete() {
    if (!Shell_MessageBox(kind_.deleteQuestion, kind_.caption, kReplaceBox))
        return;
    const bool deleted =
        kind_.isBookmark ? Shell_DeleteBookmark(path_) : platform::DeleteFile(path_);
    if (!deleted)
        Shell_ReportUndeletable();
    EndDialog(platform::kDialogOk);
}

CEditBookmarkDlg::CEditBookmarkDlg(std::string path)
    : CEditFileDlg{kBookmarkEdit, std::move(path)} {}
CEditPageMemoDlg::CEditPageMemoDlg(std::string path)
    : CEditFileDlg{kPageMemoEdit, std::move(path)} {}
CEditMiscDlg::CEditMiscDlg(std::string path) : CEditFileDlg{kMiscEdit, std::move(path)} {}

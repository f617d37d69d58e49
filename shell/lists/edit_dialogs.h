// The dialogs that give a stored file a new name or folder, or delete it.
#pragma once

#include <optional>

#include "platform/dialog.h"
#include "platform/edit.h"
#include "shell/lists/folder_combos.h"
#include "shell/requests/soft_keyboard_edit.h"

/// What tells one edit dialog from another.
struct EditKind {
    std::string_view title;
    std::string_view caption;  ///< Of its questions and refusals.
    std::string_view suffix;   ///< Empty: the file keeps its own extension.
    std::string_view replaceQuestion;
    std::string_view deleteQuestion;
    bool isBookmark;
};

class CEditFileDlg : public platform::Dialog {
public:
    CEditFileDlg(const EditKind& kind, std::string path);
    /// Ends at once, after telling the user, when the file cannot be read.
    int Run();

protected:
    void OnInitDialog() override;

private:
    void OnSave();
    void OnDelete();
    bool Move(const std::string& to);

    const EditKind& kind_;
    std::string path_;
    CSoftKeyboardEdit name_{*this};
    CFolderCombo folder_{*this};
    std::optional<CLocationCombo> location_;
    std::optional<platform::Edit> address_;
    std::optional<platform::Label> type_;
    std::string extension_;
    platform::Button save_{*this, "Save", [this] { OnSave(); }};
    platform::Button delete_{*this, "Delete", [this] { OnDelete(); }};
    platform::Button cancel_{*this, "Cancel", [this] { EndDialog(platform::kDialogCancel); }};
};

class CEditBookmarkDlg : public CEditFileDlg {
public:
    explicit CEditBookmarkDlg(std::string path);
};

class CEditPageMemoDlg : public CEditFileDlg {
public:
    explicit CEditPageMemoDlg(std::string path);
};

class CEditMiscDlg : public CEditFileDlg {
public:
    explicit CEditMiscDlg(std::string path);
};

// The pages of the list window that add a bookmark or a page memo for the current page.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/edit.h"
#include "shell/lists/folder_combos.h"
#include "shell/lists/list_window.h"
#include "shell/requests/soft_keyboard_edit.h"

class CAddBookmarkDlg : public CSipDlg {
public:
    explicit CAddBookmarkDlg(CListWnd& owner);
    /// The current window shows no page.
    bool CannotAdd() const { return cannotAdd_; }
    void Activate(bool shown) override;

private:
    void OnOk();

    CSoftKeyboardEdit name_{*this};
    CSoftKeyboardEdit address_{*this};
    CFolderCombo folder_{*this};
    platform::Button ok_{*this, "OK", [this] { OnOk(); }};
    platform::Button cancel_{*this, "Cancel", [this] { owner_.Close(); }};
    bool cannotAdd_ = false;
};

class CAddPageMemoDlg : public CSipDlg {
public:
    explicit CAddPageMemoDlg(CListWnd& owner);
    bool CannotAdd() const { return cannotAdd_; }
    void Activate(bool shown) override;

private:
    void OnOk();

    CSoftKeyboardEdit name_{*this};
    CFolderCombo folder_{*this};
    CLocationCombo location_{*this};
    platform::Button ok_{*this, "OK", [this] { OnOk(); }};
    platform::Button cancel_{*this, "Cancel", [this] { owner_.Close(); }};
    bool cannotAdd_ = false;
};

enum class CannotAddKind { Bookmark, PageMemo };

/// Stands in for an add form when there is no page to add.
class CCannotAddDlg : public CSipDlg {
public:
    CCannotAddDlg(CannotAddKind kind, CListWnd& owner);
};

/// The form, or the page that says why there is none.
std::unique_ptr<CSipDlg> Shell_MakeAddBookmarkPage(CListWnd& owner);
std::unique_ptr<CSipDlg> Shell_MakeAddPageMemoPage(CListWnd& owner);

/// Writes the current window's page as a web archive. False, after telling the user, when it fails.
bool Shell_SavePageMemo(const std::string& path);

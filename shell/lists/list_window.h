// The modal window of the stored things: bookmarks, page memos, visited pages and other files, one
// tab each; or, to add an entry, the two add forms.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/commands.h"
#include "platform/dialog.h"
#include "platform/frame_window.h"

class CListWnd;

enum ListCommand : int {
    ListCommand_DeleteAll = 32896,
    ListCommand_Open = 32903,
    ListCommand_Edit = 32904,
    ListCommand_Delete = 32905,
};

enum class ListMode { List, Add };

/// The tabs of list mode; in add mode the first two are the add forms.
enum ListPage : int {
    ListPage_Bookmark = 0,
    ListPage_PageMemo = 1,
    ListPage_History = 2,
    ListPage_Misc = 3,
};

/// A page of the list window.
class CSipDlg : public platform::PropertyPage {
public:
    CSipDlg(CListWnd& owner, std::string_view title);

    virtual void Activate(bool shown) { (void)shown; }
    virtual void DeleteAll() {}

protected:
    void OnActivate(bool shown) override { Activate(shown); }

    CListWnd& owner_;
};

using CListPageArray = std::vector<std::unique_ptr<CSipDlg>>;

class CListWnd : public platform::PropertySheet {
public:
    CListWnd();
    ~CListWnd() override;

    /// Before the window runs. With its own bar, it has the "Tool" menu and the tap-action buttons.
    void SetMode(ListMode mode, ListPage start, bool ownBar);

    platform::CommandId GetTapAction() const { return tapAction_; }
    void SetTapAction(platform::CommandId action);
    void EnableTapActionButton(platform::CommandId action, bool enable);
    void EnableDeleteAll(bool enable);
    // The commands of the window's own bar.
    void OnOpenMode() { SetTapAction(ListCommand_Open); }
    void OnEditMode() { SetTapAction(ListCommand_Edit); }
    void OnDeleteMode() { SetTapAction(ListCommand_Delete); }
    /// Empties the current page, once the user agrees.
    void OnDeleteAll();
    CSipDlg* GetCurrentPage() const;
    /// A page asks the window to close.
    void Close() { EndDialog(platform::kDialogOk); }

protected:
    void OnInitDialog() override;

private:
    void AddCommands();
    void RefreshBar();

    platform::CommandTable commands_;
    std::optional<platform::ToolBar> bar_;
    CListPageArray pages_;
    platform::CommandId tapAction_ = ListCommand_Open;
    bool editEnabled_ = true;
    bool deleteAllEnabled_ = false;
    ListMode mode_ = ListMode::List;
    ListPage start_ = ListPage_Bookmark;
};

/// Runs the list window as the menus and buttons open it.
void Shell_RunListWindow(ListMode mode, ListPage start, bool ownBar);

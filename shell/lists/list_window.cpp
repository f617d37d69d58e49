/*
 * Runs the modal list window: it creates the pages for its mode, keeps the current tap action and
 * feeds the state of its commands to an optional bar. Shell_RunListWindow calls SetMode before
 * DoModal, because OnInitDialog builds the pages from the mode and start page stored there. The
 * pages call back through their owner to read the tap action, enable commands or close the window,
 * and each such change of state refreshes the bar.
 */
#include "shell/lists/list_window.h"

#include "shell/app/app.h"
#include "shell/frame/artwork.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/lists/add_forms.h"
#include "shell/lists/list_pages.h"

using platform::CommandState;

namespace {

constexpr std::string_view kListCaption = "Brimlark v3.0";

// One row per tap action, used both for registering the command and for making its button, so the
// two cannot drift apart. The buttons appear in this order.
constexpr struct {
    ListCommand command;
    ListBarImage image;
    std::string_view tip;
    void (CListWnd::*choose)();
} kTapActions[] = {
    {ListCommand_Open, Image_TapOpen, "Open", &CListWnd::OnOpenMode},
    {ListCommand_Edit, Image_TapEdit, "Edit", &CListWnd::OnEditMode},
    {ListCommand_Delete, Image_TapDelete, "Delete", &CListWnd::OnDeleteMode},
};

}  // namespace

CSipDlg::CSipDlg(CListWnd& owner, std::string_view title)
    : PropertyPage{owner, title}, owner_{owner} {}

CListWnd::CListWnd() : PropertySheet{kListCaption} {
    AddCommands();
}

CListWnd::~CListWnd() = default;

void CListWnd::SetMode(ListMode mode, ListPage start, bool ownBar) {
    mode_ = mode;
    start_ = start;
    // The bar is made at most once, even if the mode is set again.
    if (ownBar && !bar_) {
        bar_.emplace(*this, commands_, Shell_DrawListBarImages());
        bar_->AddMenu("Tool", {{"Delete All", ListCommand_DeleteAll}});
        for (const auto& action : kTapActions)
            bar_->AddButton(action.command, action.image, action.tip);
        platform::Form{*this, platform::Spacing::Bands}.Add(*bar_);
    }
}

void CListWnd::AddCommands() {
    for (const auto& action : kTapActions) {
        commands_.Add(
            action.command, [this, choose = action.choose] { (this->*choose)(); },
            [this, command = action.command] {
                // The check mark is derived from tapAction_, so choosing one action unchecks the
                // others without further code. Only Edit can be disabled.
                return CommandState{.enabled = command != ListCommand_Edit || editEnabled_,
                                    .checked = tapAction_ == command};
            });
    }
    commands_.Add(
        ListCommand_DeleteAll, [this] { OnDeleteAll(); },
        [this] { return CommandState{.enabled = deleteAllEnabled_}; });
}

void CListWnd::OnDeleteAll() {
    if (CSipDlg* page = GetCurrentPage())
        page->DeleteAll();
}

void CListWnd::OnInitDialog() {
    // The pages must be added in the order of ListPage, whose values serve as indexes:
    // ListPage_Misc is 3 and selects the fourth page. Add mode has only pages 0 and 1.
    if (mode_ == ListMode::List) {
        pages_.push_back(std::make_unique<CBookmarkPage>(*this));
        pages_.push_back(std::make_unique<CPageMemoPage>(*this));
        pages_.push_back(std::make_unique<CHistoryPage>(*this));
        pages_.push_back(std::make_unique<CMiscPage>(*this));
    } else {
        pages_.push_back(Shell_MakeAddBookmarkPage(*this));
        pages_.push_back(Shell_MakeAddPageMemoPage(*this));
    }
    tapAction_ = ListCommand_Open;
    SelectPage(start_);
    PropertySheet::OnInitDialog();
    RefreshBar();
}

void CListWnd::SetTapAction(platform::CommandId action) {
    tapAction_ = action;
    RefreshBar();
}

// Only Edit has a switch; for another action the call merely refreshes the bar.
void CListWnd::EnableTapActionButton(platform::CommandId action, bool enable) {
    if (action == ListCommand_Edit)
        editEnabled_ = enable;
    RefreshBar();
}

void CListWnd::EnableDeleteAll(bool enable) {
    deleteAllEnabled_ = enable;
    RefreshBar();
}

// Null when there is no current page or it is not a CSipDlg, so callers have to test the result.
CSipDlg* CListWnd::GetCurrentPage() const {
    return dynamic_cast<CSipDlg*>(CurrentPage());
}

// A window opened without its own bar has nothing to refresh, so the setters may be called in
// either case.
void CListWnd::RefreshBar() {
    if (bar_)
        bar_->Refresh();
}

void Shell_RunListWindow(ListMode mode, ListPage start, bool ownBar) {
    CMainFrame& frame = Shell_GetMainFrame();
    frame.ResetLocationBar();
    // Lives for one run: DoModal returns when the window closes, and the pages go with it.
    CListWnd window;
    window.SetMode(mode, start, ownBar);
    window.DoModal();
}

void CMainFrame::AddListCommands() {
    constexpr struct {
        Command command;
        ListMode mode;
        ListPage start;
        bool ownBar;
    } kOpenings[] = {
        {Command_Bookmark, ListMode::List, ListPage_Bookmark, true},
        {Command_PageMemo, ListMode::List, ListPage_PageMemo, true},
        {Command_History, ListMode::List, ListPage_History, true},
        {Command_Misc, ListMode::List, ListPage_Misc, true},
        {Command_OpenList, ListMode::List, ListPage_Bookmark, false},
        {Command_AddBookmark, ListMode::Add, ListPage_Bookmark, false},
        {Command_AddPageMemo, ListMode::Add, ListPage_PageMemo, false},
    };
    // Each opening is captured by copy, because the table is local and gone by the time a command
    // runs.
    for (const auto& opening : kOpenings)
        commands.Add(opening.command, [opening] {
            Shell_RunListWindow(opening.mode, opening.start, opening.ownBar);
        });
}

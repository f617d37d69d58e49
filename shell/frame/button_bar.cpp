/*
 * Puts a page's soft keys on a fixed set of buttons and turns a press into engine input. Labels
 * and actions live in the page window's softKeys; the bar keeps no copy, and ShowLabels writes the
 * current page's slots onto the buttons. A key set on a page that is not current is stored, but
 * appears only at a refresh made once that page is current. UpdateButtons also decides whether the
 * bar is visible.
 */
#include "shell/frame/button_bar.h"

#include <algorithm>

#include "core/host/entry_points.h"
#include "net/resource/resource_handle.h"
#include "platform/form.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/frame/main_frame.h"

namespace {

constexpr size_t kKeysInRow = 4;

CPageWnd* CurrentPage() {
    CBrowserWindow* window = Shell_GetMainFrame().GetCurrentWindow();
    return window ? &window->page : nullptr;
}

bool ShowsDeck(const CPageWnd* page) {
    const TResourceHandle* shown =
        page ? TFrame_GetShownResource(Shell_GetEngine(), page->frame) : nullptr;
    return shown && TResourceHandle_GetContentType(*shown) == MimeType::Wml;
}

}  // namespace

CButtonBar::CButtonBar(platform::Window& frame) : Window{frame} {
    Show(false);
    for (size_t i = 0; i < kSoftKeyCount; ++i)
        buttons_.emplace_back(*this, "", [this, i] { OnButtonCommand(i); });
    platform::Form rows{*this, platform::Spacing::Bands};
    // A row takes four buttons, so kSoftKeyCount has to be a multiple of four; with eight keys the
    // rows start at 0 and 4.
    for (size_t i = 0; i < kSoftKeyCount; i += kKeysInRow)
        rows.Row({&buttons_[i], &buttons_[i + 1], &buttons_[i + 2], &buttons_[i + 3]});
}

bool CButtonBar::SetSoftkey(CPageWnd& page, std::string label, TElementBox* action) {
    // A slot is free when its action is null, whatever its label, so a key needs a non-null action
    // to hold its place.
    const auto free = std::find_if(page.softKeys.begin(), page.softKeys.end(),
                                   [](const SoftKey& key) { return !key.action; });
    if (free == page.softKeys.end())
        return false;
    *free = {action, std::move(label)};
    ShowLabels();
    return true;
}

void CButtonBar::RemoveSoftkey(CPageWnd& page) {
    page.softKeys = {};
    ShowLabels();
}

void CButtonBar::ShowLabels() {
    const CPageWnd* page = CurrentPage();
    for (size_t i = 0; page && i < kSoftKeyCount; ++i) {
        buttons_[i].SetText(page->softKeys[i].label);
        buttons_[i].Enable(page->softKeys[i].action != nullptr);
    }
}

void CButtonBar::UpdateButtons() {
    ShowLabels();
    Show(ShowsDeck(CurrentPage()));
}

void CButtonBar::OnButtonCommand(size_t index) {
    CPageWnd* page = CurrentPage();
    if (!page || !page->softKeys[index].action)
        return;
    page->SetFocus();
    TBrowser_SendInput(Shell_GetEngine(), Shell_GetMainFrame().GetCurrentEngineWindow(),
                       {.code = InputCode::WmlAction,
                        .frame = page->frame,
                        .target = page->softKeys[index].action});
}

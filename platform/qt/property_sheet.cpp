/*
 * Shows the pages of a tabbed dialog one at a time. Tabs and pages are kept in the same order, so
 * that the index of a tab is also that of its page. Choosing a tab leads to ShowSelectedPage,
 * which swaps the pages and initialises a page when it is first shown.
 */
#include <QGridLayout>
#include <QTabBar>

#include "platform/dialog.h"
#include "platform/qt/native_window.h"
#include "platform/qt/scrolling_area.h"

namespace platform {
namespace {

std::unique_ptr<Window::Native> MakePageNative() {
    QScrollArea* area = NewScrollingArea();
    // Hidden explicitly, because the constructor of Window would otherwise show it.
    area->hide();
    return std::make_unique<Window::Native>(area, area->widget());
}

}  // namespace

PropertyPage::PropertyPage(PropertySheet& sheet, std::string_view title)
    : Window{&sheet.pageArea_, MakePageNative()}, sheet_{&sheet} {
    // The pages share the one cell of the grid.
    static_cast<QGridLayout*>(sheet.pageArea_.native().widget->layout())
        ->addWidget(native().widget, 0, 0);
    sheet.tabs_.Insert(sheet.tabs_.Count(), title);
    sheet.pages_.push_back(this);
}

PropertyPage::~PropertyPage() {
    if (!sheet_)
        return;
    // The position in pages_ is also the index of the tab, so it is looked up before either is
    // removed.
    const auto place = std::find(sheet_->pages_.begin(), sheet_->pages_.end(), this);
    sheet_->tabs_.Remove(static_cast<int>(place - sheet_->pages_.begin()));
    sheet_->pages_.erase(place);
    if (sheet_->current_ == this)
        sheet_->current_ = nullptr;
}

PropertySheet::PropertySheet(std::string_view caption) : Dialog{caption, DialogStyle::FullScreen} {
    (new QGridLayout{pageArea_.native().widget})->setContentsMargins({});
    tabs_.native().as<QTabBar>().setShape(QTabBar::RoundedSouth);
    tabs_.onSelect = [this](int) { ShowSelectedPage(); };
    Form{*this, Spacing::Bands}.Fill(pageArea_).Add(tabs_);
}

PropertySheet::~PropertySheet() {
    // The sheet may go first; its pages then skip their own clean-up.
    for (PropertyPage* page : pages_)
        page->sheet_ = nullptr;
}

void PropertySheet::SelectPage(int index) {
    tabs_.Select(index);
    // Before the sheet is open, the page waits for OnInitDialog.
    if (IsShown())
        ShowSelectedPage();
}

void PropertySheet::ShowSelectedPage() {
    PropertyPage* page = pages_.empty() ? nullptr : pages_[tabs_.Selection()];
    if (page == current_)
        return;
    // current_ changes before the pages are told, so a nested call for the same page returns at
    // once.
    if (PropertyPage* previous = std::exchange(current_, page)) {
        previous->Show(false);
        previous->OnActivate(false);
    }
    if (!page)
        return;
    page->Show();
    // Marked before the call, so that OnInitDialog runs once, and ahead of the first OnActivate.
    if (!std::exchange(page->visited_, true))
        page->OnInitDialog();
    page->OnActivate(true);
}

void PropertySheet::OnInitDialog() {
    ShowSelectedPage();
}

void PropertySheet::OnOK() {
    for (PropertyPage* page : pages_) {
        // A page that was never shown has not run OnInitDialog, so it has nothing to confirm.
        if (page->visited_)
            page->OnOK();
    }
    Dialog::OnOK();
}

}  // namespace platform

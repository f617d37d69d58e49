// SELECT, as a drop-down list or a list box.
#include "platform/lists.h"
#include "shell/app/page_wnd.h"
#include "shell/host_tables/form_control.h"

using platform::ComboBox;
using platform::ListBox;

namespace {

// Pixels added to the width of the columns, in both kinds of list.
constexpr int kRoomForArrow = 32;

// A drop-down list always shows one option, so none can be deselected.
void SelectOption(ComboBox& list, int index, bool selected) {
    if (selected)
        list.Select(index);
}

// In a single-choice list a request to deselect is dropped, and the current selection stays as it
// is.
void SelectOption(ListBox& list, int index, bool selected) {
    if (selected || list.mode() == platform::SelectionMode::Multiple)
        list.Select(index, selected);
}

bool IsOptionSelected(const ComboBox& list, int index) {
    return list.Selection() == index;
}

bool IsOptionSelected(const ListBox& list, int index) {
    return list.IsSelected(index);
}

// Holds what both kinds of list share. The overloads of SelectOption and IsOptionSelected, chosen
// by List at compile time, carry the differences.
template <typename List>
class CSelectWnd : public CFormControl {
public:
    platform::Window& window() override { return list_; }

    void AddOption(std::string_view bytes, bool selected) override {
        list_.Add(ToWide(bytes));
        // The first option of a drop-down list is selected even if the page did not mark it. With
        // options A and a marked B, A is selected when the count is 1, then B at index 1 replaces
        // it.
        const bool shownFirst = std::is_same_v<List, ComboBox> && list_.Count() == 1;
        SelectOption(list_, list_.Count() - 1, selected || shownFirst);
    }

    void RemoveOption(int index) override { list_.Remove(index); }

    bool Set(const THostControlRequest& request) override {
        if (request.property == ControlProperty::OptionSelected)
            SelectOption(list_, request.index, request.flag);
        else if (request.property == ControlProperty::OptionText)
            list_.SetItemText(request.index, ToWide(request.text));
        else
            return CFormControl::Set(request);
        return true;
    }

    bool Get(THostControlRequest& request) override {
        if (request.property == ControlProperty::OptionText)
            return Answer(request, list_.ItemText(request.index));
        if (request.property != ControlProperty::OptionSelected)
            return CFormControl::Get(request);
        request.flag = IsOptionSelected(list_, request.index);
        return true;
    }

protected:
    // Style is a ComboStyle or a SelectionMode, whichever the list's constructor takes.
    template <typename Style>
    CSelectWnd(const THostControlCreateRequest& request, Style style)
        : CFormControl{request}, list_{CPageWnd::Of(request.page), style} {}

    List list_;
};

struct CDropDownSelectWnd : CSelectWnd<ComboBox> {
    explicit CDropDownSelectWnd(const THostControlCreateRequest& request)
        : CSelectWnd{request, platform::ComboStyle::ListOnly} {
        constexpr int kPadding = 8;
        // At line height 16, ten columns give 10 * 8 + 32 = 112 by 16 + 8 = 24.
        list_.Resize({WidthOf(request.columns, kRoomForArrow), lineHeight() + kPadding});
        list_.onChoose = [this](int) { NotifyEngine(); };
    }
};

struct CListSelectWnd : CSelectWnd<ListBox> {
    explicit CListSelectWnd(const THostControlCreateRequest& request)
        : CSelectWnd{request, request.multiple ? platform::SelectionMode::Multiple
                                               : platform::SelectionMode::Single} {
        const int rowHeight = lineHeight() + 2;
        list_.SetItemHeight(rowHeight);
        // Each row counts one pixel more than its item height: at line height 16 and size 4 that
        // is 19 * 4 = 76. A multiple list with size 0 still gets one row, and the 64-bit product
        // is clamped.
        list_.Resize({WidthOf(request.columns, kRoomForArrow),
                      Saturate32(int64_t{rowHeight + 1} * std::max(request.size, 1))});
        list_.onSelectionChange = [this] { NotifyEngine(); };
    }
};

}  // namespace

std::unique_ptr<CFormControl> Shell_CreateSelectControl(const THostControlCreateRequest& request) {
    // Size 0 or 1 gives a drop-down list, unless several options may be chosen, which ComboBox
    // cannot show here.
    if (request.size > 1 || request.multiple)
        return std::make_unique<CListSelectWnd>(request);
    return std::make_unique<CDropDownSelectWnd>(request);
}

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/edit.h"

// Controls that hold items. An index of -1 means no item; one out of range is ignored.

namespace platform {

enum class ComboStyle { ListOnly, Editable };

/// Changing the items of an editable box leaves its text alone. Adding an item selects nothing.
class ComboBox : public TextField {
public:
    explicit ComboBox(Window& parent, ComboStyle style = ComboStyle::ListOnly);

    void Add(std::string_view text);
    /// Puts the item before the one at `index`, or last for -1; answers its index, or -1 for an
    /// index beyond the end.
    int Insert(int index, std::string_view text);
    void Remove(int index);
    void Clear();
    int Count() const;
    void SetItemText(int index, std::string_view text);
    std::string ItemText(int index) const;
    void Select(int index);
    int Selection() const;
    void ShowList(bool shown);
    /// The height of the field and of each item of the list, in pixels; 0 for the natural one.
    void SetItemHeight(int height);
    /// How many items the open list shows before it scrolls.
    void SetVisibleItems(int count);

    /// The list is about to open, and may be filled anew.
    std::function<void()> onDropDown;
    /// The user chose an item, perhaps the one that was selected already.
    std::function<void(int index)> onChoose;

private:
    int itemHeight_ = 0;
};

enum class SelectionMode { Single, Multiple };

class ListBox : public Window {
public:
    explicit ListBox(Window& parent, SelectionMode mode = SelectionMode::Single);

    void Add(std::string_view text);
    /// Puts the item before the one at `index`, or last when there is none.
    void Insert(int index, std::string_view text);
    void Remove(int index);
    void Clear();
    int Count() const;
    void SetItemText(int index, std::string_view text);
    std::string ItemText(int index) const;
    void SetItemHeight(int height);
    void Select(int index, bool selected = true);
    bool IsSelected(int index) const;
    /// The first selected item.
    int Selection() const;
    /// The item that the user last tapped or moved to, selected or not; -1 for none.
    int Current() const;
    /// Scrolls the item to the top of the list, as far as the list scrolls.
    void ScrollTo(int index);
    /// Changing the mode clears the selection.
    void SetMode(SelectionMode mode);
    SelectionMode mode() const { return mode_; }

    /// After the user changed the selection, once for each tap or key.
    std::function<void()> onSelectionChange;
    /// A double tap on an item.
    std::function<void(int index)> onActivate;

private:
    SelectionMode mode_;
    int itemHeight_ = 0;
};

struct Column {
    std::string_view title;
    int width;  ///< On a screen 240 pixels wide; columns grow with the list.
    Alignment align = Alignment::Left;
};

/// Rows of texts under column headings; one whole row can be selected. Each row carries a number of
/// its owner's choosing, which stays with it through sorting.
class ReportList : public Window {
public:
    ReportList(Window& parent, const std::vector<Column>& columns);

    /// Answers the new row.
    int AddRow(const std::vector<std::string>& cells, size_t data);
    void RemoveRow(int row);
    void Clear();
    int Count() const;
    std::string CellText(int row, int column) const;
    size_t RowData(int row) const;
    /// Gives the row a check box. Only the program changes it.
    void SetChecked(int row, bool checked);
    bool IsChecked(int row) const;
    void Select(int row);
    int Selection() const;
    /// A stable sort by the rows' data.
    void Sort(const std::function<bool(size_t a, size_t b)>& before);

    /// A tap on a row, or Enter on the selected one.
    std::function<void(int row)> onActivate;
    std::function<void(int column)> onHeadingClick;

protected:
    bool OnKeyDown(const Event& event) override;
    void OnSize(Size size) override;

private:
    std::vector<int> widths_;
};

}  // namespace platform

/*
 * Implements the combo box, the list box and the multi-column report on Qt's item widgets. The
 * rows live in the Qt widgets, so an index here is Qt's own row number, and the `Widget` overloads
 * reach the typed widget behind each class. Qt's signals become the owner's callbacks through
 * `Notify`. Changes that the program makes to a combo box or list box are kept from looking like
 * the user's, by the choice of signal in the first and by the `quiet` flag in the second.
 */
#include "platform/lists.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include "platform/drawn_window.h"
#include "platform/qt/labels.h"
#include "platform/qt/native_window.h"

namespace platform {
namespace {

// Tells its owner before the list drops down, and can change its items without disturbing the text
// in the edit.
class DropDown : public QComboBox {
public:
    explicit DropDown(ComboStyle style) {
        constexpr int kNarrowestInCharacters = 4;
        setEditable(style == ComboStyle::Editable);
        setInsertPolicy(NoInsert);
        // Otherwise Enter would choose the item that equals the typed text.
        setDuplicatesEnabled(true);
        // The width asked for rests on four characters, not on the longest item, so a long item
        // cannot force the layout wide.
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(kNarrowestInCharacters);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Qt's default would also let the wheel move the focus here.
        setFocusPolicy(Qt::StrongFocus);
        // Qt gives an editable box a completer, which would finish the typed text with an item.
        if (isEditable())
            setCompleter(nullptr);
    }

    void showPopup() override {
        // Comes before the list opens, so the owner can still fill it.
        if (auto* box = dynamic_cast<ComboBox*>(Window::Native::OwnerOf(this)))
            Notify(box->onDropDown);
        QComboBox::showPopup();
    }

    /// Qt selects the first item added and rewrites the edit as items come and go.
    template <typename Change>
    void KeepingText(Change change) {
        const QString text = currentText();
        const bool unselected = currentIndex() < 0;
        change();
        // Adding the first item to an empty box makes Qt select item 0, so the selection is taken
        // away again. This may empty the edit, which is why the text is restored afterwards.
        if (unselected)
            setCurrentIndex(-1);
        if (isEditable() && currentText() != text)
            setEditText(text);
    }
};

DropDown& Widget(const ComboBox& box) {
    return box.native().as<DropDown>();
}

QListWidget& Widget(const ListBox& list) {
    return list.native().as<QListWidget>();
}

QTreeWidget& Widget(const ReportList& list) {
    return list.native().as<QTreeWidget>();
}

// Gives 0 for a missing row, which a caller cannot tell from a stored 0.
size_t DataOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).value<size_t>() : 0;
}

}  // namespace

ComboBox::ComboBox(Window& parent, ComboStyle style)
    : TextField{parent, std::make_unique<Native>(new DropDown{style})} {
    // Qt sends `activated` for the user's choices only, even when the same item is chosen again.
    // `Select` therefore does not call `onChoose`.
    QObject::connect(&Widget(*this), &QComboBox::activated, &native(),
                     [this](int index) { Notify(onChoose, index); });
}

void ComboBox::Add(std::string_view text) {
    (void)Insert(-1, text);
}

int ComboBox::Insert(int index, std::string_view text) {
    // -1 appends, and other positions outside the list are refused: with 3 items, 3 is accepted
    // and 4 returns -1.
    if (index < -1 || index > Count())
        return -1;
    // Worked out before the insertion, which changes the count.
    const int at = index < 0 ? Count() : index;
    Widget(*this).KeepingText([&] { Widget(*this).insertItem(at, ToQt(text)); });
    if (itemHeight_ > 0)
        Widget(*this).setItemData(at, QSize{0, itemHeight_}, Qt::SizeHintRole);
    return at;
}

// The height is kept for items inserted later. Zero or less lifts the limits and clears the size
// hints, so that Qt measures the items again.
void ComboBox::SetItemHeight(int height) {
    itemHeight_ = height;
    DropDown& box = Widget(*this);
    for (int i = 0; i < Count(); ++i)
        box.setItemData(i, height > 0 ? QVariant{QSize{0, height}} : QVariant{}, Qt::SizeHintRole);
    box.setMinimumHeight(std::max(height, 0));
    box.setMaximumHeight(height > 0 ? height : QWIDGETSIZE_MAX);
}

void ComboBox::SetVisibleItems(int count) {
    Widget(*this).setMaxVisibleItems(std::max(count, 1));
}

void ComboBox::Remove(int index) {
    Widget(*this).KeepingText([&] { Widget(*this).removeItem(index); });
}

void ComboBox::Clear() {
    Widget(*this).KeepingText([&] { Widget(*this).clear(); });
}

int ComboBox::Count() const {
    return Widget(*this).count();
}

void ComboBox::SetItemText(int index, std::string_view text) {
    Widget(*this).KeepingText([&] { Widget(*this).setItemText(index, ToQt(text)); });
}

std::string ComboBox::ItemText(int index) const {
    return FromQt(Widget(*this).itemText(index));
}

// A negative index clears the selection, while one past the end is ignored and leaves it as it
// was.
void ComboBox::Select(int index) {
    if (index < Count())
        Widget(*this).setCurrentIndex(index);
}

int ComboBox::Selection() const {
    return Widget(*this).currentIndex();
}

void ComboBox::ShowList(bool shown) {
    // Calls Qt's version directly, so a list opened by the program does not trigger `onDropDown`.
    if (shown)
        Widget(*this).QComboBox::showPopup();
    else
        Widget(*this).hidePopup();
}

ListBox::ListBox(Window& parent, SelectionMode mode)
    : Window{&parent, MakeNative<QListWidget>()}, mode_{mode} {
    QListWidget& list = Widget(*this);
    list.setSelectionMode(mode == SelectionMode::Multiple ? QListWidget::MultiSelection
                                                          : QListWidget::SingleSelection);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt then measures one item and takes the rest to be alike, so items must not be given
    // different heights.
    list.setUniformItemSizes(true);
    QObject::connect(&list, &QListWidget::itemSelectionChanged, &native(), [this] {
        // `quiet` is set while the methods below change the list, so the owner hears of the user's
        // changes alone.
        if (!native().quiet)
            Notify(onSelectionChange);
    });
    QObject::connect(
        &list, &QListWidget::itemDoubleClicked, &native(),
        [this](QListWidgetItem* item) { Notify(onActivate, Widget(*this).row(item)); });
}

void ListBox::Add(std::string_view text) {
    Insert(Count(), text);
}

void ListBox::Insert(int index, std::string_view text) {
    // The former value returns when the method ends, by whichever path.
    const QScopedValueRollback quiet{native().quiet, true};
    auto* item = new QListWidgetItem{ToQt(text)};
    if (itemHeight_ > 0)
        item->setSizeHint({0, itemHeight_});
    // A position out of range appends, unlike in `ComboBox::Insert`, which refuses it.
    Widget(*this).insertItem(index < 0 || index > Count() ? Count() : index, item);
}

void ListBox::Remove(int index) {
    const QScopedValueRollback quiet{native().quiet, true};
    // `takeItem` hands the item over to the caller, who has to delete it. For a bad index it gives
    // null, which deletes nothing.
    delete Widget(*this).takeItem(index);
}

void ListBox::Clear() {
    const QScopedValueRollback quiet{native().quiet, true};
    Widget(*this).clear();
}

int ListBox::Count() const {
    return Widget(*this).count();
}

void ListBox::SetItemText(int index, std::string_view text) {
    if (QListWidgetItem* item = Widget(*this).item(index))
        item->setText(ToQt(text));
}

std::string ListBox::ItemText(int index) const {
    const QListWidgetItem* item = Widget(*this).item(index);
    return item ? FromQt(item->text()) : std::string{};
}

void ListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    for (int i = 0; i < Count(); ++i)
        Widget(*this).item(i)->setSizeHint({0, height});
}

// In single mode the item also becomes the current one and replaces the former selection.
// Otherwise only its own selected state changes. A bad index does nothing.
void ListBox::Select(int index, bool selected) {
    const QScopedValueRollback quiet{native().quiet, true};
    QListWidgetItem* item = Widget(*this).item(index);
    if (item && selected && mode_ == SelectionMode::Single)
        Widget(*this).setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    else if (item)
        item->setSelected(selected);
}

bool ListBox::IsSelected(int index) const {
    const QListWidgetItem* item = Widget(*this).item(index);
    return item && item->isSelected();
}

// The lowest selected row, or -1. In multiple mode `Current` may differ, as it is the row that has
// the keyboard.
int ListBox::Selection() const {
    for (int i = 0; i < Count(); ++i) {
        if (IsSelected(i))
            return i;
    }
    return -1;
}

int ListBox::Current() const {
    return Widget(*this).currentRow();
}

void ListBox::ScrollTo(int index) {
    if (QListWidgetItem* item = Widget(*this).item(index))
        Widget(*this).scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// Drops the selection without telling the owner, who must not wait for `onSelectionChange`.
void ListBox::SetMode(SelectionMode mode) {
    const QScopedValueRollback quiet{native().quiet, true};
    mode_ = mode;
    QListWidget& list = Widget(*this);
    list.clearSelection();
    list.setSelectionMode(mode == SelectionMode::Multiple ? QListWidget::MultiSelection
                                                          : QListWidget::SingleSelection);
}

ReportList::ReportList(Window& parent, const std::vector<Column>& columns)
    : Window{&parent, MakeNative<QTreeWidget>()} {
    constexpr int kLeastHeight = 60;
    QTreeWidget& tree = Widget(*this);
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.setAllColumnsShowFocus(true);
    tree.setMinimumHeight(kLeastHeight);
    // The height hint is ignored, so the list takes what room the layout has, down to the minimum
    // above.
    tree.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    tree.header()->setSectionsClickable(true);
    tree.header()->setSectionsMovable(false);
    for (const Column& column : columns) {
        // The number of widths stored so far is the index of the next column.
        const int index = static_cast<int>(widths_.size());
        tree.headerItem()->setText(index, ToQt(column.title));
        tree.headerItem()->setTextAlignment(index, ToQt(column.align));
        widths_.push_back(column.width);
    }
    // Queued, so that the owner may refill the list without pulling it from under Qt.
    QObject::connect(
        &tree, &QTreeWidget::clicked, &native(),
        [this](const QModelIndex& index) { Notify(onActivate, index.row()); },
        Qt::QueuedConnection);
    QObject::connect(tree.header(), &QHeaderView::sectionClicked, &native(),
                     [this](int column) { Notify(onHeadingClick, column); });
}

int ReportList::AddRow(const std::vector<std::string>& cells, size_t data) {
    // Passing the tree as parent appends the row and makes the tree its owner.
    auto* item = new QTreeWidgetItem{&Widget(*this)};
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Stored in the row itself, so it stays with it through sorting and removals.
    item->setData(0, Qt::UserRole, QVariant::fromValue(data));
    for (int column = 0; column < std::ssize(cells); ++column) {
        item->setText(column, ToQt(cells[column]));
        item->setData(column, Qt::TextAlignmentRole,
                      Widget(*this).headerItem()->data(column, Qt::TextAlignmentRole));
    }
    return Count() - 1;
}

void ReportList::RemoveRow(int row) {
    delete Widget(*this).takeTopLevelItem(row);
}

void ReportList::Clear() {
    Widget(*this).clear();
}

int ReportList::Count() const {
    return Widget(*this).topLevelItemCount();
}

std::string ReportList::CellText(int row, int column) const {
    const QTreeWidgetItem* item = Widget(*this).topLevelItem(row);
    return item ? FromQt(item->text(column)) : std::string{};
}

size_t ReportList::RowData(int row) const {
    return DataOf(Widget(*this).topLevelItem(row));
}

// Qt draws a check box once a row has a check state, so rows that never get here show none.
// `AddRow` leaves out the flag that would let the user toggle it.
void ReportList::SetChecked(int row, bool checked) {
    if (QTreeWidgetItem* item = Widget(*this).topLevelItem(row))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool ReportList::IsChecked(int row) const {
    const QTreeWidgetItem* item = Widget(*this).topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void ReportList::Select(int row) {
    Widget(*this).setCurrentItem(Widget(*this).topLevelItem(row));
}

int ReportList::Selection() const {
    // With nothing selected the lookup gets a null item and returns -1.
    return Widget(*this).indexOfTopLevelItem(Widget(*this).selectedItems().value(0));
}

// Compares the data of the rows, not their text; `before` must be a strict ordering, false for
// equal values. Equal rows keep their order, so an earlier sort by another column still shows
// among them.
void ReportList::Sort(const std::function<bool(size_t, size_t)>& before) {
    QTreeWidget& tree = Widget(*this);
    // Taking the rows out loses the selection, so the item is remembered and selected again at its
    // new place.
    QTreeWidgetItem* selected = tree.selectedItems().value(0);
    QList<QTreeWidgetItem*> items = tree.invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(),
                     [&](auto* a, auto* b) { return before(DataOf(a), DataOf(b)); });
    tree.addTopLevelItems(items);
    tree.setCurrentItem(selected);
}

bool ReportList::OnKeyDown(const Event& event) {
    // Returning false leaves the key unhandled when it is not Enter or no row is selected.
    if (event.key != Key::Enter || Selection() < 0)
        return false;
    Notify(onActivate, Selection());
    return true;
}

void ReportList::OnSize(Size size) {
    // At least 1, since it is the divisor below and a list may have no columns.
    const int asked = std::max(1, std::accumulate(widths_.begin(), widths_.end(), 0));
    const int chrome = Widget(*this).frameWidth() * 2 + kScrollBarThickness;
    // Widths of 100 and 50 ask for 150: in a room of 300 they become 200 and 100, and in less than
    // 150 they keep their size. Room for the scroll bar is set aside whether or not it shows. The
    // division rounds down, so the columns do not exceed the room.
    const int room = std::max(asked, size.width - chrome);
    for (int column = 0; column < std::ssize(widths_); ++column)
        Widget(*this).setColumnWidth(column, widths_[column] * room / asked);
}

}  // namespace platform

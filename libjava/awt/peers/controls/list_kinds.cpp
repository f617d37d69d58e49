// Choices and lists: their windows, the slots that change their items and selection, and their
// sizes.

#include <algorithm>
#include <memory>
#include <new>

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/controls/control_wnds.h"

namespace {

using Error = CvAwtPeerError;

/// The field and the open list of a choice take this much room together.
constexpr int32_t kChoiceDropHeight = 150;
/// A choice's items are measured with this much room beside each, and its arrow with this.
constexpr int32_t kChoiceItemPad = 14;
constexpr int32_t kChoiceArrowWidth = 16;
constexpr int32_t kChoiceTextPadHeight = 4;
/// A list prefers this width, and this height for each row.
constexpr int32_t kListWidth = 100;
constexpr int32_t kListRowHeight = 20;
/// Heights reach the platform as the low 16 bits, as a control message carries them.
constexpr int32_t kHeightBits = 0xffff;

CAwtChoiceWnd* ChoiceOf(CvAwtPeer& peer) {
    return dynamic_cast<CAwtChoiceWnd*>(cvAwtPeerWindow(peer));
}

CAwtListWnd* ListOf(CvAwtPeer& peer) {
    return dynamic_cast<CAwtListWnd*>(cvAwtPeerWindow(peer));
}

// The field is the component's height; the rest of the drop height is the open list's.
void FitChoice(CAwtChoiceWnd& choice, int32_t height) {
    const int32_t itemHeight = height & kHeightBits;
    choice.SetItemHeight(itemHeight);
    choice.SetVisibleItems(itemHeight > 0 ? kChoiceDropHeight / itemHeight : 1);
}

// Choice.

CvAwtPeerError (*gComponentSetBounds)(CvAwtPeer&, CvAwtPeer*, int32_t, int32_t, int32_t,
                                      int32_t) = nullptr;

Error ChoiceSetBounds(CvAwtPeer& peer, CvAwtPeer* parent, int32_t x, int32_t y, int32_t width,
                      int32_t height) {
    const Error error = gComponentSetBounds(peer, parent, x, y, width, height);
    if (CAwtChoiceWnd* choice = ChoiceOf(peer))
        FitChoice(*choice, height);
    return error;
}

Error ChoiceSize(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    const CAwtChoiceWnd* choice = ChoiceOf(peer);
    if (!choice)
        return Error::None;
    int32_t widest = 0;
    for (int i = 0; i < choice->Count(); i++)
        widest = std::max(widest, choice->TextWidth(choice->ItemText(i)) + kChoiceItemPad);
    width = widest + kChoiceArrowWidth;
    height = choice->LineHeight() + kChoiceTextPadHeight;
    return Error::None;
}

// An index that the control refuses adds nothing and raises nothing.
Error ChoiceAdd(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtChoiceWnd* choice = ChoiceOf(peer))
        (void)choice->Insert(args.words[0], cvAwtUtf8Of(args.text));
    return Error::None;
}

Error ChoiceRemove(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtChoiceWnd* choice = ChoiceOf(peer))
        choice->Remove(args.words[0]);
    return Error::None;
}

Error ChoiceSelect(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtChoiceWnd* choice = ChoiceOf(peer))
        choice->Select(args.words[0]);
    return Error::None;
}

void InitChoice(CvAwtPeerOps& ops) {
    gComponentSetBounds = ops.setBounds;
    ops.setBounds = ChoiceSetBounds;
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
    ops.getPreferredSize = ChoiceSize;
    ops.getMinimumSize = ChoiceSize;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::AddItem)) = ChoiceAdd;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::RemoveItem)) = ChoiceRemove;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SelectItem)) = ChoiceSelect;
}

// List.

bool IsMultiple(const CAwtListWnd& list) {
    return list.mode() == platform::SelectionMode::Multiple;
}

Error ListAdd(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtListWnd* list = ListOf(peer))
        list->Insert(args.words[0], cvAwtUtf8Of(args.text));
    return Error::None;
}

// From the end down, so that each index still names the item it named.
Error ListDeleteItems(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtListWnd* list = ListOf(peer))
        for (int32_t i = args.words[1]; i >= args.words[0]; i--)
            list->Remove(i);
    return Error::None;
}

Error ListRemoveAll(CvAwtPeer& peer, CvAwtOpArgs&) {
    if (CAwtListWnd* list = ListOf(peer))
        list->Clear();
    return Error::None;
}

Error ListSelect(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtListWnd* list = ListOf(peer))
        list->Select(args.words[0], true);
    return Error::None;
}

// Only that index: another one that is selected stays so.
Error ListDeselect(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtListWnd* list = ListOf(peer))
        list->Select(args.words[0], false);
    return Error::None;
}

Error ListMakeVisible(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtListWnd* list = ListOf(peer))
        list->ScrollTo(args.words[0]);
    return Error::None;
}

Error ListSetMultipleMode(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtListWnd* list = ListOf(peer))
        list->SetMode(args.words[0] != 0 ? platform::SelectionMode::Multiple
                                         : platform::SelectionMode::Single);
    return Error::None;
}

Error ListSelectedCount(CvAwtPeer& peer, CvAwtOpArgs& args) {
    args.words[0] = 0;
    const CAwtListWnd* list = ListOf(peer);
    if (!list)
        return Error::None;
    if (!IsMultiple(*list)) {
        args.words[0] = list->Selection() >= 0 ? 1 : 0;
        return Error::None;
    }
    for (int i = 0; i < list->Count(); i++)
        args.words[0] += list->IsSelected(i) ? 1 : 0;
    return Error::None;
}

Error ListSelectedIndexes(CvAwtPeer& peer, CvAwtOpArgs& args) {
    const CAwtListWnd* list = ListOf(peer);
    if (!list)
        return Error::None;
    size_t filled = 0;
    for (int i = 0; i < list->Count() && filled < args.ints.size(); i++)
        if (list->IsSelected(i))
            args.ints[filled++] = i;
    return Error::None;
}

Error ListRowsSize(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (!ListOf(peer))
        return Error::None;
    args.words[1] = kListWidth;
    args.words[2] = cvAwtClampToInt(int64_t{args.words[0]} * kListRowHeight);
    return Error::None;
}

void InitList(CvAwtPeerOps& ops) {
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::AddItem)) = ListAdd;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::DeleteItems)) = ListDeleteItems;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::RemoveAll)) = ListRemoveAll;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::Select)) = ListSelect;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::Deselect)) = ListDeselect;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::MakeVisible)) = ListMakeVisible;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetMultipleMode)) = ListSetMultipleMode;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::GetSelectedCount)) = ListSelectedCount;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::GetSelectedIndexes)) = ListSelectedIndexes;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::GetPreferredRowsSize)) = ListRowsSize;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::GetMinimumRowsSize)) = ListRowsSize;
}

}  // namespace

const CvAwtPeerType kCvChoiceType{&kCvComponentType, InitChoice};
const CvAwtPeerType kCvListType{&kCvComponentType, InitList};

CvAwtPeerError cvAwtChoiceCreate(CvAwtPeer& peer, const CvAwtChoiceArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    auto choice = std::unique_ptr<CAwtChoiceWnd>(new (std::nothrow) CAwtChoiceWnd{
        *parent, peer.handle.word, cvAwtPlatformColour(common.foreground),
        cvAwtPlatformColour(common.background)});
    if (choice) {
        for (const std::u16string& item : args.items)
            choice->Add(cvAwtUtf8Of(item));
        choice->Select(args.selected);
        FitChoice(*choice, common.height);
    }
    return cvAwtInstallControl(peer, std::move(choice), common);
}

CvAwtPeerError cvAwtListCreate(CvAwtPeer& peer, const CvAwtListArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    auto list = std::unique_ptr<CAwtListWnd>(new (std::nothrow) CAwtListWnd{
        *parent, args.multiple, peer.handle.word, cvAwtPlatformColour(common.foreground),
        cvAwtPlatformColour(common.background)});
    if (list) {
        for (const std::u16string& item : args.items)
            list->Add(cvAwtUtf8Of(item));
        // A single list keeps the last of them, as its own select would.
        for (int32_t index : args.selected)
            list->Select(index, true);
    }
    return cvAwtInstallControl(peer, std::move(list), common);
}

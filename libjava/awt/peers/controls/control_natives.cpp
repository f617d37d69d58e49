// The natives of com/corvel/awt's label, button, check box, scrollbar, choice, list and scroll
// pane peers.
//
// Each create native reads its kind's own arguments and then the common tail that every
// component's create native ends with, makes the peer and stores its handle in `id`. The others
// read the peer from `id`, do nothing when there is none, call one slot and raise a non-zero
// answer. Texts are copied out of their Strings before any window call.

#include <algorithm>
#include <string>
#include <vector>

#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/controls/native_args.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/peer_errors.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;
using Error = CvAwtPeerError;

constexpr auto IdOf = cvAwtPeerIdOf;
constexpr auto StoreInt = cvAwtStoreInt;
constexpr auto StringArg = cvAwtStringArg;
constexpr auto CommonTail = cvAwtCommonTail;

template <typename Args, typename Create>
Code CreatePeer(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtPeerKind kind, Args& args,
                Create create) {
    return cvAwtCreatePeer(env, receiver, kind, args, create);
}

/// Where the common tail starts in each create native's arguments, after the receiver and the
/// kind's own words.
constexpr uint32_t kLabelTail = 3;
constexpr uint32_t kButtonTail = 2;
constexpr uint32_t kCheckboxTail = 4;
constexpr uint32_t kScrollbarTail = 8;
constexpr uint32_t kChoiceTail = 3;
constexpr uint32_t kListTail = 4;
constexpr uint32_t kScrollPaneTail = 4;

/// The texts of an array of Strings; a null element is an empty text.
std::vector<std::u16string> ItemsOf(CvObject& array) {
    std::vector<std::u16string> items;
    const int32_t count = cvArrayLength(array);
    items.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++) {
        CvObject* string = CvRef<CvObject>{array.data()[i]}.get();
        std::u16string& text = items.emplace_back();
        if (!string)
            continue;
        text.resize(static_cast<size_t>(cvStringLength(*string)));
        text.resize(cvCopyStringChars(*string, text.data(), static_cast<uint32_t>(text.size())));
    }
    return items;
}

std::vector<int32_t> IntsOf(CvObject& array) {
    const auto* words = array.data();
    std::vector<int32_t> ints(static_cast<size_t>(cvArrayLength(array)));
    for (size_t i = 0; i < ints.size(); i++)
        ints[i] = static_cast<int32_t>(words[i]);
    return ints;
}

/// Fills the Dimension's width and height from the slot's second and third words.
Code RowsSize(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    CvObject* dimension = cvNativeObjectArg(env, 1);
    if (!dimension)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    CvAwtOpArgs args{.words = {cvNativeIntArg(env, 2)}};
    Error error = Error::None;
    if (CvAwtPeer* peer = cvAwtFindPeer(IdOf(receiver.get())))
        error = cvAwtControlSlot(*peer, slot, args);
    StoreInt(*dimension, "width", args.words[1]);
    StoreInt(*dimension, "height", args.words[2]);
    return cvAwtThrowPeerError(env, error);
}

/// Calls the slot with the words and text, when the receiver has a peer.
Code Slot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot, CvAwtOpArgs args) {
    CvAwtPeer* peer = cvAwtFindPeer(IdOf(receiver.get()));
    return peer ? cvAwtThrowPeerError(env, cvAwtControlSlot(*peer, slot, args)) : Code::Returned;
}

Code TextSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    const std::u16string text = StringArg(env, 1);
    return Slot(env, receiver, slot, {.text = text});
}

Code TextIndexSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    const std::u16string text = StringArg(env, 1);
    return Slot(env, receiver, slot, {.words = {cvNativeIntArg(env, 2)}, .text = text});
}

Code WordSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    return Slot(env, receiver, slot, {.words = {cvNativeIntArg(env, 1)}});
}

Code TwoWordSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    return Slot(env, receiver, slot, {.words = {cvNativeIntArg(env, 1), cvNativeIntArg(env, 2)}});
}

/// Answers the slot's first word, 0 without a peer.
Code IntSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    CvAwtOpArgs args;
    CvAwtPeer* peer = cvAwtFindPeer(IdOf(receiver.get()));
    const Error error = peer ? cvAwtControlSlot(*peer, slot, args) : Error::None;
    if (error != Error::None)
        return cvAwtThrowPeerError(env, error);
    return cvNativeReturnInt(env, args.words[0]);
}

Code FourWordSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    return Slot(env, receiver, slot,
                {.words = {cvNativeIntArg(env, 1), cvNativeIntArg(env, 2), cvNativeIntArg(env, 3),
                           cvNativeIntArg(env, 4)}});
}

}  // namespace

// Arguments: receiver, text, alignment, common tail.
CV_NATIVE(Java_com_corvel_awt_LblImpl_create) {
    const std::u16string text = StringArg(env, 1);
    CvAwtLabelArgs args{
        .text = text, .alignment = cvNativeIntArg(env, 2), .common = CommonTail(env, kLabelTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Label, args, cvAwtLabelCreate);
}

CV_NATIVE(Java_com_corvel_awt_LblImpl_setText) {
    return TextSlot(env, receiver, CvAwtControlSlot::SetText);
}

CV_NATIVE(Java_com_corvel_awt_LblImpl_setAlignment) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetAlignment);
}

// Arguments: receiver, label, common tail.
CV_NATIVE(Java_com_corvel_awt_BtImpl_create) {
    const std::u16string label = StringArg(env, 1);
    CvAwtButtonArgs args{.label = label, .common = CommonTail(env, kButtonTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Button, args, cvAwtButtonCreate);
}

CV_NATIVE(Java_com_corvel_awt_BtImpl_getDefBk) {
    return cvNativeReturnInt(env, kButtonDefaultBackground);
}

CV_NATIVE(Java_com_corvel_awt_BtImpl_setLabel) {
    return TextSlot(env, receiver, CvAwtControlSlot::SetLabel);
}

// Arguments: receiver, label, state, group flag, common tail.
CV_NATIVE(Java_com_corvel_awt_CbxImpl_create) {
    const std::u16string label = StringArg(env, 1);
    CvAwtCheckboxArgs args{.label = label,
                           .state = cvNativeIntArg(env, 2) != 0,
                           .group = cvNativeIntArg(env, 3) != 0,
                           .common = CommonTail(env, kCheckboxTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Checkbox, args, cvAwtCheckboxCreate);
}

CV_NATIVE(Java_com_corvel_awt_CbxImpl_setLabel) {
    return TextSlot(env, receiver, CvAwtControlSlot::SetLabel);
}

CV_NATIVE(Java_com_corvel_awt_CbxImpl_setState) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetState);
}

CV_NATIVE(Java_com_corvel_awt_CbxImpl_setGrouped) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetGrouped);
}

// Arguments: receiver, orientation, value, visible amount, minimum, maximum, line and page
// increments, common tail.
CV_NATIVE(Java_com_corvel_awt_SBImpl_create) {
    CvAwtScrollbarArgs args{.orientation = cvNativeIntArg(env, 1),
                            .value = cvNativeIntArg(env, 2),
                            .visible = cvNativeIntArg(env, 3),
                            .minimum = cvNativeIntArg(env, 4),
                            .maximum = cvNativeIntArg(env, 5),
                            .lineIncrement = cvNativeIntArg(env, 6),
                            .pageIncrement = cvNativeIntArg(env, 7),
                            .common = CommonTail(env, kScrollbarTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Scrollbar, args, cvAwtScrollbarCreate);
}

CV_NATIVE(Java_com_corvel_awt_SBImpl_setValues) {
    return FourWordSlot(env, receiver, CvAwtControlSlot::SetValues);
}

CV_NATIVE(Java_com_corvel_awt_SBImpl_setLineIncrement) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetLineIncrement);
}

CV_NATIVE(Java_com_corvel_awt_SBImpl_setPageIncrement) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetPageIncrement);
}

// Arguments: receiver, the items (Strings in an Object[]), the selected index, common tail.
CV_NATIVE(Java_com_corvel_awt_ChoiceImpl_create) {
    CvObject* array = cvNativeObjectArg(env, 1);
    if (!array)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    const std::vector<std::u16string> items = ItemsOf(*array);
    CvAwtChoiceArgs args{
        .items = items, .selected = cvNativeIntArg(env, 2), .common = CommonTail(env, kChoiceTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Choice, args, cvAwtChoiceCreate);
}

CV_NATIVE(Java_com_corvel_awt_ChoiceImpl_getDefBk) {
    return cvNativeReturnInt(env, kListDefaultBackground);
}

CV_NATIVE(Java_com_corvel_awt_ChoiceImpl_add) {
    return TextIndexSlot(env, receiver, CvAwtControlSlot::AddItem);
}

CV_NATIVE(Java_com_corvel_awt_ChoiceImpl_remove) {
    return WordSlot(env, receiver, CvAwtControlSlot::RemoveItem);
}

CV_NATIVE(Java_com_corvel_awt_ChoiceImpl_select) {
    return WordSlot(env, receiver, CvAwtControlSlot::SelectItem);
}

// Arguments: receiver, the items, the multiple flag, the selected indexes, common tail.
CV_NATIVE(Java_com_corvel_awt_ListImpl_create) {
    CvObject* array = cvNativeObjectArg(env, 1);
    CvObject* selected = cvNativeObjectArg(env, 3);
    if (!array || !selected)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    const std::vector<std::u16string> items = ItemsOf(*array);
    const std::vector<int32_t> indexes = IntsOf(*selected);
    CvAwtListArgs args{.items = items,
                       .multiple = cvNativeIntArg(env, 2) != 0,
                       .selected = indexes,
                       .common = CommonTail(env, kListTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::List, args, cvAwtListCreate);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_getDefBk) {
    return cvNativeReturnInt(env, kListDefaultBackground);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_add) {
    return TextIndexSlot(env, receiver, CvAwtControlSlot::AddItem);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_delItems) {
    return Slot(env, receiver, CvAwtControlSlot::DeleteItems,
                {.words = {cvNativeIntArg(env, 1), cvNativeIntArg(env, 2)}});
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_removeAll) {
    return Slot(env, receiver, CvAwtControlSlot::RemoveAll, {});
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_select) {
    return WordSlot(env, receiver, CvAwtControlSlot::Select);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_deselect) {
    return WordSlot(env, receiver, CvAwtControlSlot::Deselect);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_makeVisible) {
    return WordSlot(env, receiver, CvAwtControlSlot::MakeVisible);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_setMultipleMode) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetMultipleMode);
}

// The count first, then an int[] of it, then the indexes.
CV_NATIVE(Java_com_corvel_awt_ListImpl_getSelectedIndexes) {
    const int32_t id = IdOf(receiver.get());
    CvAwtPeer* peer = cvAwtFindPeer(id);
    if (!peer)
        return cvNativeReturnRef(env, {});
    CvAwtOpArgs count;
    if (const Error error = cvAwtControlSlot(*peer, CvAwtControlSlot::GetSelectedCount, count);
        error != Error::None)
        return cvAwtThrowPeerError(env, error);
    const CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(CvType::Int), std::max(count.words[0], 0), 0, nullptr);
    if (!array.get())
        return Code::ExceptionPending;
    // The peer may have gone while the array was made.
    peer = cvAwtFindPeer(id);
    CvAwtOpArgs fill{.ints = {reinterpret_cast<int32_t*>(array.get()->data()),
                              static_cast<size_t>(cvArrayLength(*array.get()))}};
    if (peer)
        (void)cvAwtControlSlot(*peer, CvAwtControlSlot::GetSelectedIndexes, fill);
    return cvNativeReturnRef(env, array);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_getPreferredSize0) {
    return RowsSize(env, receiver, CvAwtControlSlot::GetPreferredRowsSize);
}

CV_NATIVE(Java_com_corvel_awt_ListImpl_getMinimumSize0) {
    return RowsSize(env, receiver, CvAwtControlSlot::GetMinimumRowsSize);
}

// Arguments: receiver, display policy, horizontal and vertical unit increments, common tail.
CV_NATIVE(Java_com_corvel_awt_SPImpl_create) {
    CvAwtScrollPaneArgs args{.policy = cvNativeIntArg(env, 1),
                             .horizontalUnitIncrement = cvNativeIntArg(env, 2),
                             .verticalUnitIncrement = cvNativeIntArg(env, 3),
                             .common = CommonTail(env, kScrollPaneTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::ScrollPane, args, cvAwtScrollPaneCreate);
}

CV_NATIVE(Java_com_corvel_awt_SPImpl_setUnitIncrement0) {
    return TwoWordSlot(env, receiver, CvAwtControlSlot::SetUnitIncrement);
}

CV_NATIVE(Java_com_corvel_awt_SPImpl_setValue0) {
    return TwoWordSlot(env, receiver, CvAwtControlSlot::SetValue);
}

CV_NATIVE(Java_com_corvel_awt_SPImpl_getHScrollbarHeight) {
    return IntSlot(env, receiver, CvAwtControlSlot::GetHScrollbarHeight);
}

CV_NATIVE(Java_com_corvel_awt_SPImpl_getVScrollbarWidth) {
    return IntSlot(env, receiver, CvAwtControlSlot::GetVScrollbarWidth);
}

CV_NATIVE(Java_com_corvel_awt_SPImpl_setScrollPosition) {
    return TwoWordSlot(env, receiver, CvAwtControlSlot::SetScrollPosition);
}

CV_NATIVE(Java_com_corvel_awt_SPImpl_childResized) {
    return TwoWordSlot(env, receiver, CvAwtControlSlot::ChildResized);
}

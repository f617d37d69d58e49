// The natives of com/corvel/awt's text component, text field and text area peers.
//
// As the controls' natives: the create natives read their kind's words and the common tail; the
// others find the peer from `id`, do nothing without one and raise a non-zero answer. Positions
// that a peer cannot give are -1.

#include <algorithm>
#include <vector>

#include "libjava/awt/peers/controls/native_args.h"
#include "libjava/awt/peers/text/text_args.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;
using Error = CvAwtPeerError;

/// Where the common tail starts in the create natives' arguments: after the receiver, the text,
/// the echo character or scroll bar choice, and the editable flag.
constexpr uint32_t kTextTail = 4;
constexpr int32_t kNoPosition = -1;

CvAwtPeer* PeerOf(CvRef<CvObject> receiver) {
    return cvAwtFindPeer(cvAwtPeerIdOf(receiver.get()));
}

Code Slot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtTextSlot slot, CvAwtOpArgs args) {
    CvAwtPeer* peer = PeerOf(receiver);
    return peer ? cvAwtThrowPeerError(env, cvAwtTextSlot(*peer, slot, args)) : Code::Returned;
}

Code PositionSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtTextSlot slot) {
    CvAwtPeer* peer = PeerOf(receiver);
    if (!peer)
        return cvNativeReturnInt(env, kNoPosition);
    CvAwtOpArgs args{.words = {kNoPosition}};
    const Error error = cvAwtTextSlot(*peer, slot, args);
    if (error != Error::None)
        return cvAwtThrowPeerError(env, error);
    return cvNativeReturnInt(env, args.words[0]);
}

/// The Dimension in argument 1 gets the width and height that the slot answers after the
/// `given` words that follow it.
Code SizeSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtTextSlot slot, uint32_t given) {
    CvObject* dimension = cvNativeObjectArg(env, 1);
    if (!dimension)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    CvAwtOpArgs args;
    for (uint32_t i = 0; i < given; i++)
        args.words[i] = cvNativeIntArg(env, 2 + i);
    Error error = Error::None;
    if (CvAwtPeer* peer = PeerOf(receiver))
        error = cvAwtTextSlot(*peer, slot, args);
    cvAwtStoreInt(*dimension, "width", args.words[given]);
    cvAwtStoreInt(*dimension, "height", args.words[given + 1]);
    return cvAwtThrowPeerError(env, error);
}

/// Null, with NullPointerException, as the peers answer a text that cannot be made.
Code NoText(CvNativeEnv& env) {
    env.thread->pendingException = {};
    env.thread->pendingExceptionClass = {};
    return cvAwtThrowPeerError(env, Error::NullPointerException);
}

}  // namespace

CV_NATIVE(Java_com_corvel_awt_TCImpl_setEditable) {
    return Slot(env, receiver, CvAwtTextSlot::SetEditable, {.words = {cvNativeIntArg(env, 1)}});
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_setText) {
    const std::u16string text = cvAwtStringArg(env, 1);
    return Slot(env, receiver, CvAwtTextSlot::SetText, {.text = text});
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_getText) {
    CvAwtPeer* peer = PeerOf(receiver);
    if (!peer)
        return cvNativeReturnObject(env, nullptr);
    CvAwtOpArgs length;
    Error error = cvAwtTextSlot(*peer, CvAwtTextSlot::GetTextLength, length);
    std::vector<int32_t> characters(static_cast<size_t>(std::max(length.words[0], 1)));
    CvAwtOpArgs text{.ints = characters};
    if (error == Error::None)
        error = cvAwtTextSlot(*peer, CvAwtTextSlot::GetText, text);
    if (error != Error::None)
        return cvAwtThrowPeerError(env, error);
    // The receiver is not needed past here: the allocations may move it.
    const int32_t count = text.words[0];
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(CvType::Char), count, 0, nullptr);
    if (!array)
        return NoText(env);
    std::copy_n(characters.begin(), count, cvCharArrayData(*array.get()));
    CvRef<CvObject> string = cvNativeNewStringFromChars(env, array);
    if (!string)
        return NoText(env);
    return cvNativeReturnRef(env, string);
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_getSelectionStart) {
    return PositionSlot(env, receiver, CvAwtTextSlot::GetSelectionStart);
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_getSelectionEnd) {
    return PositionSlot(env, receiver, CvAwtTextSlot::GetSelectionEnd);
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_select) {
    return Slot(env, receiver, CvAwtTextSlot::Select,
                {.words = {cvNativeIntArg(env, 1), cvNativeIntArg(env, 2)}});
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_setCaretPosition) {
    return Slot(env, receiver, CvAwtTextSlot::SetCaretPosition,
                {.words = {cvNativeIntArg(env, 1)}});
}

CV_NATIVE(Java_com_corvel_awt_TCImpl_getCaretPosition) {
    return PositionSlot(env, receiver, CvAwtTextSlot::GetCaretPosition);
}

// Arguments: receiver, text, echo character, editable flag, common tail.
CV_NATIVE(Java_com_corvel_awt_TFImpl_create) {
    const std::u16string text = cvAwtStringArg(env, 1);
    CvAwtTextFieldArgs args{.text = text,
                            .echo = static_cast<char16_t>(cvNativeIntArg(env, 2)),
                            .editable = cvNativeIntArg(env, 3) != 0,
                            .common = cvAwtCommonTail(env, kTextTail)};
    return cvAwtCreatePeer(env, receiver, CvAwtPeerKind::TextField, args, cvAwtTextFieldCreate);
}

CV_NATIVE(Java_com_corvel_awt_TFImpl_getDefBk) {
    return cvNativeReturnInt(env, kTextDefaultBackground);
}

CV_NATIVE(Java_com_corvel_awt_TFImpl_setEchoChar) {
    return Slot(env, receiver, CvAwtTextSlot::SetEchoChar, {.words = {cvNativeIntArg(env, 1)}});
}

CV_NATIVE(Java_com_corvel_awt_TFImpl_getPref0) {
    return SizeSlot(env, receiver, CvAwtTextSlot::GetPreferredColumnsSize, 1);
}

CV_NATIVE(Java_com_corvel_awt_TFImpl_getMin0) {
    return SizeSlot(env, receiver, CvAwtTextSlot::GetMinimumColumnsSize, 1);
}

// Arguments: receiver, text, scroll bar choice, editable flag, common tail.
CV_NATIVE(Java_com_corvel_awt_TAImpl_create) {
    const std::u16string text = cvAwtStringArg(env, 1);
    CvAwtTextAreaArgs args{.text = text,
                           .scrollBars = cvNativeIntArg(env, 2),
                           .editable = cvNativeIntArg(env, 3) != 0,
                           .common = cvAwtCommonTail(env, kTextTail)};
    return cvAwtCreatePeer(env, receiver, CvAwtPeerKind::TextArea, args, cvAwtTextAreaCreate);
}

CV_NATIVE(Java_com_corvel_awt_TAImpl_getDefBk) {
    return cvNativeReturnInt(env, kTextDefaultBackground);
}

CV_NATIVE(Java_com_corvel_awt_TAImpl_insert) {
    const std::u16string text = cvAwtStringArg(env, 1);
    return Slot(env, receiver, CvAwtTextSlot::Insert,
                {.words = {cvNativeIntArg(env, 2)}, .text = text});
}

CV_NATIVE(Java_com_corvel_awt_TAImpl_replaceRange) {
    const std::u16string text = cvAwtStringArg(env, 1);
    return Slot(env, receiver, CvAwtTextSlot::ReplaceRange,
                {.words = {cvNativeIntArg(env, 2), cvNativeIntArg(env, 3)}, .text = text});
}

CV_NATIVE(Java_com_corvel_awt_TAImpl_getPref0) {
    return SizeSlot(env, receiver, CvAwtTextSlot::GetPreferredRowsColumnsSize, 2);
}

CV_NATIVE(Java_com_corvel_awt_TAImpl_getMin0) {
    return SizeSlot(env, receiver, CvAwtTextSlot::GetMinimumRowsColumnsSize, 2);
}

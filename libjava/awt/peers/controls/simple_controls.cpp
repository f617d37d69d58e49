// Labels, buttons and check boxes: their windows, the slots that they add, and their sizes.

#include <algorithm>
#include <memory>
#include <new>

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/controls/control_wnds.h"

namespace {

using Error = CvAwtPeerError;

/// A label or button sized by its text keeps this much room around it.
constexpr int32_t kTextControlPadWidth = 14;
constexpr int32_t kTextControlPadHeight = 4;
/// A check box also keeps room for its box.
constexpr int32_t kCheckPadWidth = 31;
constexpr int32_t kCheckPadHeight = 10;
constexpr int32_t kCheckLeastTextHeight = 16;

template <typename Window>
Window* WindowOf(CvAwtPeer& peer) {
    return dynamic_cast<Window*>(cvAwtPeerWindow(peer));
}

constexpr auto SetForeground = cvAwtWindowSetForeground;
constexpr auto SetBackground = cvAwtWindowSetBackground;

/// The size of the window's text in its own font, padded.
void TextSize(const platform::Window& window, std::string_view text, int32_t padWidth,
              int32_t padHeight, int32_t leastHeight, int32_t& width, int32_t& height) {
    width = window.TextWidth(cvAwtMeasuredText(text)) + padWidth;
    height = std::max(window.LineHeight(), leastHeight) + padHeight;
}

// Label.

Error LabelSetFont(CvAwtPeer& peer, int32_t font, std::u16string_view family, int32_t size) {
    CAwtLabelWnd* window = WindowOf<CAwtLabelWnd>(peer);
    if (!window)
        return Error::None;
    if (std::shared_ptr<CvAwtDeviceFont> device = cvAwtDeviceFontFor(font, family, size)) {
        peer.surface->font = device;
        window->SetFont(device);
    }
    return Error::None;
}

Error LabelSize(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    const CAwtLabelWnd* window = WindowOf<CAwtLabelWnd>(peer);
    if (!window)
        return Error::None;
    const std::string text = cvAwtUtf8Of(window->text());
    const platform::Font& font = window->PaintFont();
    width = font.Width(cvAwtMeasuredText(text)) + kTextControlPadWidth;
    height = font.ascent() + font.descent() + kTextControlPadHeight;
    return Error::None;
}

Error LabelSetText(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtLabelWnd* window = WindowOf<CAwtLabelWnd>(peer))
        window->SetText(args.text);
    return Error::None;
}

CvAwtLabelAlignment AlignmentOf(int32_t javaAlignment) {
    switch (static_cast<CvAwtLabelAlignment>(javaAlignment)) {
    case CvAwtLabelAlignment::Center: return CvAwtLabelAlignment::Center;
    case CvAwtLabelAlignment::Right: return CvAwtLabelAlignment::Right;
    default: return CvAwtLabelAlignment::Left;
    }
}

Error LabelSetAlignment(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtLabelWnd* window = WindowOf<CAwtLabelWnd>(peer))
        window->SetAlignment(AlignmentOf(args.words[0]));
    return Error::None;
}

void InitLabel(CvAwtPeerOps& ops) {
    ops.setForeground = SetForeground;
    ops.setBackground = SetBackground;
    ops.setFont = LabelSetFont;
    ops.getPreferredSize = LabelSize;
    ops.getMinimumSize = LabelSize;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetText)) = LabelSetText;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetAlignment)) = LabelSetAlignment;
}

// Buttons and check boxes.

Error ButtonSize(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    if (const auto* window = WindowOf<platform::Button>(peer))
        TextSize(*window, window->Text(), kTextControlPadWidth, kTextControlPadHeight, 0, width,
                 height);
    return Error::None;
}

Error CheckboxSize(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    if (const auto* window = WindowOf<platform::Button>(peer))
        TextSize(*window, window->Text(), kCheckPadWidth, kCheckPadHeight, kCheckLeastTextHeight,
                 width, height);
    return Error::None;
}

Error ButtonSetLabel(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (auto* window = WindowOf<platform::Button>(peer))
        window->SetText(cvAwtUtf8Of(args.text));
    return Error::None;
}

Error CheckboxSetState(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (auto* window = WindowOf<platform::CheckBox>(peer))
        window->SetChecked(args.words[0] != 0);
    return Error::None;
}

Error CheckboxSetGrouped(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (auto* window = WindowOf<platform::CheckBox>(peer))
        window->SetMark(args.words[0] != 0 ? platform::CheckMark::Round : platform::CheckMark::Box);
    return Error::None;
}

void InitButton(CvAwtPeerOps& ops) {
    ops.setForeground = SetForeground;
    ops.setBackground = SetBackground;
    ops.getPreferredSize = ButtonSize;
    ops.getMinimumSize = ButtonSize;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetLabel)) = ButtonSetLabel;
}

void InitCheckbox(CvAwtPeerOps& ops) {
    ops.getPreferredSize = CheckboxSize;
    ops.getMinimumSize = CheckboxSize;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetState)) = CheckboxSetState;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetGrouped)) = CheckboxSetGrouped;
}

// Creation.

}  // namespace

const CvAwtPeerType kCvLabelType{&kCvComponentType, InitLabel};
const CvAwtPeerType kCvButtonType{&kCvComponentType, InitButton};
const CvAwtPeerType kCvCheckboxType{&kCvButtonType, InitCheckbox};

CvAwtPeerError cvAwtControlSlot(CvAwtPeer& peer, CvAwtControlSlot slot, CvAwtOpArgs& args) {
    CvAwtKindOp op = peer.ops->slot(CvAwtSlot{static_cast<uint8_t>(slot)});
    return op ? op(peer, args) : Error::None;
}

CvAwtPeerError cvAwtLabelCreate(CvAwtPeer& peer, const CvAwtLabelArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    auto window = std::unique_ptr<CAwtLabelWnd>(new (std::nothrow) CAwtLabelWnd{
        *parent, peer.handle.word, cvAwtPlatformColour(common.foreground),
        cvAwtPlatformColour(common.background)});
    if (window) {
        window->SetText(args.text);
        window->SetAlignment(AlignmentOf(args.alignment));
    }
    return cvAwtInstallControl(peer, std::move(window), common);
}

CvAwtPeerError cvAwtButtonCreate(CvAwtPeer& peer, const CvAwtButtonArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    return cvAwtInstallControl(
        peer,
        std::unique_ptr<platform::Window>(new (std::nothrow) CAwtPushButtonWnd{
            peer.handle.word, cvAwtPlatformColour(common.foreground),
            cvAwtPlatformColour(common.background), *parent, cvAwtUtf8Of(args.label)}),
        common);
}

CvAwtPeerError cvAwtCheckboxCreate(CvAwtPeer& peer, const CvAwtCheckboxArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    const int32_t id = peer.handle.word;
    const uint32_t foreground = cvAwtPlatformColour(common.foreground);
    const uint32_t background = cvAwtPlatformColour(common.background);
    const std::string label = cvAwtUtf8Of(args.label);
    // One window serves both marks, so that joining or leaving a group later changes it in place.
    std::unique_ptr<platform::CheckBox> window{new (std::nothrow) CAwtCheckWnd{
        id, foreground, background, *parent, label, platform::Toggling::ByOwner}};
    if (window && args.group)
        window->SetMark(platform::CheckMark::Round);
    if (window)
        window->SetChecked(args.state);
    return cvAwtInstallControl(peer, std::move(window), common);
}

/// The parent's window, or null when the parent has none.
platform::Window* cvAwtControlParentWindow(const CvAwtCreateArgs& args) {
    return args.parent ? cvAwtPeerWindow(*args.parent) : nullptr;
}

CvAwtPeerError cvAwtInstallControl(CvAwtPeer& peer, std::unique_ptr<platform::Window> window,
                                   const CvAwtCreateArgs& args) {
    if (!window)
        return Error::OutOfMemoryError;
    platform::Window& made = *window;
    made.Show(false);
    const uint32_t id = cvAwtWindowId(made);
    if (id == 0)
        return Error::OutOfMemoryError;
    const CvAwtWindowSurface& parentSurface = *args.parent->surface;
    made.SetBounds({cvAwtClampToInt(int64_t{args.x} + parentSurface.originX),
                    cvAwtClampToInt(int64_t{args.y} + parentSurface.originY),
                    std::max(args.width, 0), std::max(args.height, 0)});
    made.Enable(args.enabled);
    if (auto* awt = dynamic_cast<CvAwtWindowClass*>(&made))
        awt->ShowColours();
    made.BringToTop();
    peer.surface = std::unique_ptr<CvAwtWindowSurface>(new (std::nothrow) CvAwtWindowSurface{
        std::move(window), id, nullptr, args.foreground, args.background, args.keyBinding});
    if (!peer.surface) {
        cvAwtForgetWindow(id);
        return Error::OutOfMemoryError;
    }
    if (args.visible) {
        made.Show(true);
        cvAwtRepaintNow(made);
    }
    return Error::None;
}

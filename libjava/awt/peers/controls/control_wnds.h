#pragma once
// The window classes of the simple controls: stock buttons and check boxes of the platform layer,
// and a self-drawn label. Each offers its events to the component window procedure first and
// posts what the user did to its control as a control event.

#include <memory>
#include <string>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/controls.h"
#include "platform/drawn_window.h"
#include "platform/lists.h"

/// How a label places its text across its width; Java's Label.LEFT, CENTER and RIGHT.
enum class CvAwtLabelAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

/// Posts a control event with the fields that a control names, the rest 0 and keys -1.
void cvAwtPostControlEvent(int32_t peer, CvNativeEventCode code, CvCoalesce coalesce,
                           int32_t data1 = 0, int32_t data2 = 0);

/// A push button, a check box or a radio button. A click only posts CTRL_ACTION: the Java side
/// sets a check box's state.
template <typename Button>
class CAwtButtonWnd : public Button, public CvAwtWindowClass {
public:
    template <typename... Arguments>
    CAwtButtonWnd(int32_t peer, uint32_t foreground, uint32_t background, Arguments&&... arguments)
        : Button{std::forward<Arguments>(arguments)...},
          CvAwtWindowClass{peer, foreground, background} {
        this->onClick = [peer] {
            cvAwtPostControlEvent(peer, CvNativeEventCode::CtrlAction, CvCoalesce::Yes);
        };
    }
    ~CAwtButtonWnd() override { this->Destroy(); }

protected:
    bool OnEvent(const platform::Event& event) override {
        return OfferToPeer(event) || Button::OnEvent(event);
    }
    platform::Window& window() override { return *this; }
};

using CAwtPushButtonWnd = CAwtButtonWnd<platform::Button>;
using CAwtCheckWnd = CAwtButtonWnd<platform::CheckBox>;

/// A label paints itself: its background, and its text on one line, centred vertically.
class CAwtLabelWnd : public platform::DrawnWindow, public CvAwtWindowClass {
public:
    CAwtLabelWnd(platform::Window& parent, int32_t peer, uint32_t foreground, uint32_t background);
    ~CAwtLabelWnd() override;

    void SetText(std::u16string_view text);
    const std::u16string& text() const { return text_; }
    void SetAlignment(CvAwtLabelAlignment alignment);
    /// Kept for painting and measuring; none paints in the window's own font.
    void SetFont(std::shared_ptr<CvAwtDeviceFont> font);
    /// The font that the label paints in.
    const platform::Font& PaintFont() const;
    /// Where the text of that width starts, for a client area of that width.
    int32_t TextLeft(int32_t clientWidth, int32_t textWidth) const;

protected:
    bool OnEvent(const platform::Event& event) override;
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;
    platform::Window& window() override { return *this; }

private:
    std::u16string text_;
    CvAwtLabelAlignment alignment_ = CvAwtLabelAlignment::Left;
    std::shared_ptr<CvAwtDeviceFont> font_;
    platform::Font ownFont_;
};

/// What a scroll bar's CTRL_ADJUSTMENT says the user did.
enum class CvAwtAdjustment : int32_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    Track = 4
};

/// Where a scroll may go: from the minimum to the last position at which a page still fits, and
/// never below the minimum when the page is larger than the range.
int32_t cvAwtClampScroll(int32_t position, int32_t minimum, int32_t maximum, int32_t page);

/// A scrollbar. The bar moves by the line and page increments that Java gave, and not while the
/// thumb is dragged: Java hears each step of the drag and sees the bar move when it is released.
class CAwtScrollBarWnd : public platform::ScrollBar, public CvAwtWindowClass {
public:
    CAwtScrollBarWnd(platform::Window& parent, platform::Axis axis, int32_t peer,
                     uint32_t foreground, uint32_t background);
    ~CAwtScrollBarWnd() override;

    /// Java's value, visible amount, minimum and maximum (one past the last value). Ignored
    /// while the thumb is dragged.
    void SetJavaValues(int32_t value, int32_t visible, int32_t minimum, int32_t maximum);
    void SetLineIncrement(int32_t increment) { lineIncrement_ = increment; }
    void SetPageIncrement(int32_t increment) { pageIncrement_ = increment; }
    bool tracking() const { return tracking_; }
    /// The user's request, as the bar reports it.
    void OnScroll(platform::ScrollCode code, int32_t position);

protected:
    bool OnEvent(const platform::Event& event) override;
    platform::Window& window() override { return *this; }

private:
    int32_t lineIncrement_ = 1;
    int32_t pageIncrement_ = 10;
    bool tracking_ = false;
    /// The last position that a drag told Java, while the bar itself stays where it was.
    int32_t dragHeard_ = 0;
};

/// A choice: a drop-down list whose field and items are as high as the component.
class CAwtChoiceWnd : public platform::ComboBox, public CvAwtWindowClass {
public:
    CAwtChoiceWnd(platform::Window& parent, int32_t peer, uint32_t foreground, uint32_t background);
    ~CAwtChoiceWnd() override;

protected:
    bool OnEvent(const platform::Event& event) override;
    platform::Window& window() override { return *this; }
};

/// A list: its selection changes and double taps go to Java; in a multiple list the item that
/// changed is the one last tapped.
class CAwtListWnd : public platform::ListBox, public CvAwtWindowClass {
public:
    CAwtListWnd(platform::Window& parent, bool multiple, int32_t peer, uint32_t foreground,
                uint32_t background);
    ~CAwtListWnd() override;

protected:
    bool OnEvent(const platform::Event& event) override;
    platform::Window& window() override { return *this; }
};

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
using CAwtRadioWnd = CAwtButtonWnd<platform::RadioButton>;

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

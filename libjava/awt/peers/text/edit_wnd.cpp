// Text fields and text areas: the edit control and what it posts.

#include "libjava/awt/peers/text/edit_wnd.h"

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/controls/control_wnds.h"

namespace {

/// What the keyboard types for Enter; both stand for it.
constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kLineFeed = U'\n';

}  // namespace

CAwtEditWnd::CAwtEditWnd(platform::Window& parent, bool multiLine, int32_t peer,
                         uint32_t foreground, uint32_t background)
    : platform::Edit{parent, multiLine ? platform::EditStyle::Area : platform::EditStyle::Line},
      CvAwtWindowClass{peer, foreground, background},
      multiLine_{multiLine},
      vertical_{multiLine},
      horizontal_{multiLine} {
    onEdit = [this] { PostChanged(); };
}

CAwtEditWnd::~CAwtEditWnd() {
    Destroy();
}

void CAwtEditWnd::SetScrollBars(bool vertical, bool horizontal) {
    vertical_ = vertical;
    horizontal_ = horizontal;
    ShowScrollBars(vertical, horizontal);
}

void CAwtEditWnd::SetControlText(std::u16string_view text) {
    SetText(cvAwtUtf8Of(text));
    PostChanged();
}

void CAwtEditWnd::ReplaceControlSelection(std::u16string_view text) {
    ReplaceSelection(cvAwtUtf8Of(text));
    PostChanged();
}

bool CAwtEditWnd::OnEvent(const platform::Event& event) {
    if (OfferToPeer(event))
        return true;
    // A field has one line: its Enter is the user's action, and no character.
    const bool enter = event.kind == platform::EventKind::Character &&
                       (event.character == kCarriageReturn || event.character == kLineFeed);
    if (enter && !multiLine_) {
        cvAwtPostControlEvent(peer(), CvNativeEventCode::CtrlAction, CvCoalesce::Yes);
        return true;
    }
    return platform::Edit::OnEvent(event);
}

void CAwtEditWnd::PostChanged() const {
    cvAwtPostControlEvent(peer(), CvNativeEventCode::CtrlTextChanged, CvCoalesce::Yes);
}

#include "libjava/awt/peers/controls/control_wnds.h"

CAwtChoiceWnd::CAwtChoiceWnd(platform::Window& parent, int32_t peer, uint32_t foreground,
                             uint32_t background)
    : ComboBox{parent}, CvAwtWindowClass{peer, foreground, background} {
    onChoose = [peer](int index) {
        cvAwtPostControlEvent(peer, CvNativeEventCode::CtrlItemState, CvCoalesce::No, index);
    };
}

CAwtChoiceWnd::~CAwtChoiceWnd() {
    Destroy();
}

bool CAwtChoiceWnd::OnEvent(const platform::Event& event) {
    return OfferToPeer(event) || ComboBox::OnEvent(event);
}

CAwtListWnd::CAwtListWnd(platform::Window& parent, bool multiple, int32_t peer, uint32_t foreground,
                         uint32_t background)
    : ListBox{parent,
              multiple ? platform::SelectionMode::Multiple : platform::SelectionMode::Single},
      CvAwtWindowClass{peer, foreground, background} {
    onSelectionChange = [this] {
        const int index = Current();
        cvAwtPostControlEvent(this->peer(), CvNativeEventCode::CtrlItemState, CvCoalesce::Yes,
                              index, IsSelected(index) ? 1 : 0);
    };
    onActivate = [peer](int index) {
        cvAwtPostControlEvent(peer, CvNativeEventCode::CtrlAction, CvCoalesce::Yes, index);
    };
}

CAwtListWnd::~CAwtListWnd() {
    Destroy();
}

bool CAwtListWnd::OnEvent(const platform::Event& event) {
    return OfferToPeer(event) || ListBox::OnEvent(event);
}

#pragma once
// The window class of text fields and text areas: the platform's edit control, whose edits post
// CTRL_TXT_CHANGED and, in a text field, whose Enter posts CTRL_ACTION.

#include <string_view>

#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/edit.h"

class CAwtEditWnd : public platform::Edit, public CvAwtWindowClass {
public:
    /// A text area is multi-line: it takes Enter as a line break and does not wrap.
    CAwtEditWnd(platform::Window& parent, bool multiLine, int32_t peer, uint32_t foreground,
                uint32_t background);
    ~CAwtEditWnd() override;

    bool multiLine() const { return multiLine_; }
    /// Which scroll bars a text area shows; it is measured with them.
    void SetScrollBars(bool vertical, bool horizontal);
    bool ShowsVerticalScrollBar() const { return vertical_; }
    bool ShowsHorizontalScrollBar() const { return horizontal_; }
    /// Sets the control's text, which Java hears as a change, as it does the user's.
    void SetControlText(std::u16string_view text);
    /// Replaces the selection, which Java hears as a change.
    void ReplaceControlSelection(std::u16string_view text);

protected:
    bool OnEvent(const platform::Event& event) override;
    platform::Window& window() override { return *this; }

private:
    void PostChanged() const;

    bool multiLine_;
    bool vertical_;
    bool horizontal_;
};

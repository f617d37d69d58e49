#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace platform {

/// What edits and editable combo boxes share. Lines end with "\n"; "\r\n" is taken as one too.
class TextField : public Window {
public:
    /// The field that has the focus, if the user can select text in it.
    static TextField* FocusedField();

    void SetText(std::string_view text);
    std::string Text() const override;
    /// The text as UTF-16, whose units the positions count.
    std::u16string Characters() const;
    /// Limits what the user types or pastes, not what the program sets. Negative: no limit.
    void SetLimit(int characters);
    void SetReadOnly(bool readOnly);

    /// Puts the caret at `end` and brings it into view. Positions past the end mean the end.
    void SetSelection(int start, int end);
    void SelectAll();
    bool HasSelection() const;
    void Cut();
    void Copy();
    void Paste();

    // Positions in the calls below count each line break as two characters, as in a text whose
    // lines end with "\r\n"; positions past the end mean the end.

    /// The selection's first position and the one after it; both the caret's without one.
    int SelectionStart() const;
    int SelectionEnd() const;
    /// Selects without scrolling; the caret goes to `end`.
    void Select(int start, int end);
    /// Puts the text in place of the selection, as typing would, and selects nothing after it.
    void ReplaceSelection(std::string_view text);
    void ScrollToCaret();
    /// Where line `line` (from 0) starts; -1 past the last line.
    int LineIndex(int line) const;
    /// The line (from 0) that holds the position.
    int LineFromPosition(int position) const;
    /// Shows each character of a one-line field as `echo`; 0 shows the text.
    void SetEchoCharacter(char16_t echo);
    /// Which scroll bars an area shows, whether it needs them or not.
    void ShowScrollBars(bool vertical, bool horizontal);

    std::function<void()> onEdit;

protected:
    TextField(Window& parent, std::unique_ptr<Native> native);

private:
    void OnUserEdit();

    int limit_ = -1;
    int length_ = 0;
};

enum class EditStyle {
    Line,
    Password,
    Digits,     ///< Right-aligned.
    Paragraph,  ///< Several lines that wrap.
    Area,       ///< Several lines that do not, with both scroll bars.
};

class Edit : public TextField {
public:
    explicit Edit(Window& parent, EditStyle style = EditStyle::Line);
};

}  // namespace platform

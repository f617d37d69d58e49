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

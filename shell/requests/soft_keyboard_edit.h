#pragma once

#include "base/port/system.h"
#include "platform/edit.h"

/// An edit of a dialog: the input panel is up while it has the focus.
class CSoftKeyboardEdit : public platform::Edit {
public:
    explicit CSoftKeyboardEdit(platform::Window& parent,
                               platform::EditStyle style = platform::EditStyle::Line)
        : Edit{parent, style} {
        onFocus = TPlat_ShowSoftKeyboard;
    }
};

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/window.h"

// The simple stock controls. Texts are shown as they stand: "&" and "<" mean nothing special.
// The `on...` callbacks tell what the user did; a change made by the program calls none.

namespace platform {

enum class Alignment { Left, Center, Right };

/// A text that wraps.
class Label : public Window {
public:
    explicit Label(Window& parent, std::string_view text = {}, Alignment align = Alignment::Left);
    void SetText(std::string_view text);
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

class PictureBox : public Window {
public:
    PictureBox(Window& parent, const Picture& picture);
};

class Button : public Window {
public:
    Button(Window& parent, std::string_view text, std::function<void()> clicked = {});
    void SetText(std::string_view text);
    std::string Text() const override;

    std::function<void()> onClick;

protected:
    Button(Window& parent, std::unique_ptr<Native> native, std::string_view text);
};

/// Who changes a check box's check when it is clicked.
enum class Toggling { Itself, ByOwner };

class CheckBox : public Button {
public:
    explicit CheckBox(Window& parent, std::string_view text = {},
                      Toggling toggling = Toggling::Itself);
    void SetChecked(bool checked);
    bool IsChecked() const;

protected:
    CheckBox(Window& parent, std::unique_ptr<Native> native, std::string_view text);
};

/// Only reports clicks: its owner knows the group, and checks and clears the buttons.
class RadioButton : public CheckBox {
public:
    explicit RadioButton(Window& parent, std::string_view text = {});
};

class ProgressBar : public Window {
public:
    explicit ProgressBar(Window& parent);
    /// A total of 0 or less shows activity without an end.
    void SetProgress(int64_t done, int64_t total);
};

/// Up and down arrows, to stand beside an edit.
class Spin : public Window {
public:
    Spin(Window& parent, int lowest, int highest);
    void SetPosition(int position);
    int Position() const;

    std::function<void(int position)> onChange;
};

class TabStrip : public Window {
public:
    explicit TabStrip(Window& parent);
    void Insert(int index, std::string_view text);
    void Remove(int index);
    int Count() const;
    void SetTabText(int index, std::string_view text);
    void Select(int index);
    /// -1 without tabs.
    int Selection() const;

    std::function<void(int index)> onSelect;
};

}  // namespace platform

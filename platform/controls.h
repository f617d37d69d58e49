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

/// What a check box shows beside its text: a square box, or the round mark of a radio button.
enum class CheckMark { Box, Round };

class CheckBox : public Button {
public:
    explicit CheckBox(Window& parent, std::string_view text = {},
                      Toggling toggling = Toggling::Itself);
    void SetChecked(bool checked);
    bool IsChecked() const;
    /// Changes the mark in place: the text, the check and the callbacks stay.
    void SetMark(CheckMark mark);
    CheckMark Mark() const;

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

/// What the user asks of a scroll bar. The thumb follows a drag, with ThumbTrack for each step,
/// until it is released (ThumbPosition).
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack };

/// A scroll bar that moves only when the program says: the user's requests are reported, and the
/// thumb goes back to its position unless the program sets a new one. Positions run from the
/// minimum to max(minimum, maximum - page + 1). A page that covers the whole range makes the bar
/// full: grey, without a thumb, and deaf to the user.
class ScrollBar : public Window {
public:
    ScrollBar(Window& parent, Axis axis);
    void SetValues(int minimum, int maximum, int page, int position);
    void SetPosition(int position);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Page() const { return page_; }
    int Position() const;
    bool IsFull() const;
    Axis axis() const { return axis_; }

    /// The position that the user asks for, for the thumb codes; the current one otherwise.
    std::function<void(ScrollCode code, int position)> onScroll;

private:
    Axis axis_;
    int minimum_ = 0;
    int maximum_ = 0;
    int page_ = 0;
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

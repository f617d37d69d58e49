#pragma once

#include <deque>

#include "platform/controls.h"

class CPageWnd;
struct TElementBox;

/// The soft keys of a WML deck: two rows of four buttons below the page. The keys themselves are
/// kept by the page windows.
class CButtonBar : public platform::Window {
public:
    explicit CButtonBar(platform::Window& frame);

    /// False when the page has no place left.
    bool SetSoftkey(CPageWnd& page, std::string label, TElementBox* action);
    /// Removes all the page's keys.
    void RemoveSoftkey(CPageWnd& page);
    /// Shows the keys of the current window, and the bar only while that shows a deck.
    void UpdateButtons();

private:
    void ShowLabels();
    void OnButtonCommand(size_t index);

    std::deque<platform::Button> buttons_;
};

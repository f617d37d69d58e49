#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/commands.h"
#include "platform/picture.h"
#include "platform/window.h"

namespace platform {

/// A window that fills the screen, and names it. It starts hidden.
class FrameWindow : public Window {
public:
    explicit FrameWindow(std::string_view title);
    void SetIcon(const Picture& icon);

    /// Runs the command of a key pressed anywhere inside the frame, if it is enabled.
    bool RunAccelerator(const Event& keyDown) const;

    CommandTable commands;
    std::vector<Accelerator> accelerators;
};

/// The pictures of a bar's buttons, by index. Each is drawn when a button first shows it on the
/// screen, so that a bar with many pictures, such as the frames of an animation, or a bar that
/// starts hidden costs little at start.
struct ToolImages {
    int count = 0;
    std::function<Picture(int index)> draw;
};

/// A row of menus and picture buttons. It never takes the focus.
class ToolBar : public Window {
public:
    /// Images are scaled to 16 x 16 pixels. The table must outlive the bar.
    ToolBar(Window& parent, const CommandTable& commands, std::vector<Picture> images = {});
    ToolBar(Window& parent, const CommandTable& commands, ToolImages images);

    void AddMenu(std::string_view title, const Menu& menu);
    void AddButton(CommandId command, int image, std::string_view tip = {});
    void SetButtonImage(CommandId command, int image);
    /// -1 when there is no such button.
    int ButtonImage(CommandId command) const;
    /// Enables and presses the buttons as their commands' states say. The bar does this itself
    /// after one of its own commands.
    void Refresh();

private:
    void Run(CommandId command);
    const Picture& Image(int index);
    /// Gives the buttons the pictures that were chosen while the bar was hidden.
    void ShowChosenImages();

    const CommandTable& commands_;
    ToolImages images_;
    std::vector<Picture> drawn_;
};

/// Shows a menu at a point of the window and runs the command chosen, before it returns.
void TrackPopupMenu(Window& window, Point point, const Menu& menu, const CommandTable& commands);
/// The same with the menu's bottom edge at the point, and never over `keepClear` (in the screen's
/// coordinates) while the screen has room for it above.
void TrackPopupMenuAbove(Window& window, Point point, const Menu& menu,
                         const CommandTable& commands, const Rect& keepClear);
/// Closes the menu that is open, as if nothing had been chosen.
void CloseMenus();

}  // namespace platform

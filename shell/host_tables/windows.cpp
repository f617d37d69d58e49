// Browser windows, frame windows, scroll bars and soft keys, as the engine asks for them.
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/host.h"
#include "shell/frame/main_frame.h"
#include "shell/host_tables/conversion.h"
#include "shell/host_tables/draw_context.h"
#include "shell/host_tables/port_tables.h"

namespace {

constexpr size_t kTabTextLength = 3;

// The cast is unchecked, so the container must be the CContainerWnd that
// Shell_GfxCreateFrameWindow handed out.
CContainerWnd& ContainerOf(THostContainer* container) {
    return *static_cast<CContainerWnd*>(container);
}

// Works only for a window whose parent is a CPageWnd, which holds for frameset cells and the
// containers of inline frames. Nothing checks it.
CPageWnd& ParentPage(const platform::Window& window) {
    return *static_cast<CPageWnd*>(window.Parent());
}

// Runs the action on the horizontal axis unless only the vertical one is asked for, and the other
// way round. Any other value of `bars` therefore reaches both axes, horizontal first.
template <typename Action>
void ForEachAxis(ScrollBars bars, Action action) {
    if (bars != ScrollBars::Vertical)
        action(platform::Axis::Horizontal);
    if (bars != ScrollBars::Horizontal)
        action(platform::Axis::Vertical);
}

void Shell_GfxAttachPage(THostPage* page, TFrame* frame) {
    CPageWnd::Of(page).frame = frame;
}

TSize Shell_GfxGetClientSize(THostPage* page) {
    const platform::Size size = CPageWnd::Of(page).ClientSize();
    return {size.width, size.height};
}

// Both arguments are ignored, so the window opens without the name or address the engine may have
// in mind. Null tells the engine that no window could be had.
TWindow* Shell_GfxOpenWindow(TWindow&, std::string_view) {
    const CBrowserWindow* window = Shell_GetBrowserHost().NewWindow();
    return window ? window->engineWindow : nullptr;
}

void Shell_GfxCloseWindow(THostWindow* window) {
    Shell_GetBrowserHost().CloseWindowOfPage(window);
}

void Shell_GfxSetWindowTitle(THostPage* page, std::string_view title, Charset charset) {
    // Converted before it is cut, so that the limit counts characters of the final text and cannot
    // split a multi-byte character: "News" becomes "New".
    const std::string text = Shell_MultiByteToWide(title, charset);
    Shell_GetMainFrame().SetWindowTabText(page, platform::FirstCharacters(text, kTabTextLength));
}

void Shell_GfxShowScrollBars(THostPage* page, ScrollBars bars, bool show) {
    ForEachAxis(bars, [&](platform::Axis axis) { CPageWnd::Of(page).ShowScrollBar(axis, show); });
}

void Shell_GfxSetScrollInfo(THostPage* page, ScrollBars bars, int position, int shown, int total) {
    ForEachAxis(bars, [&](platform::Axis axis) {
        CPageWnd::Of(page).SetScrollInfo(axis, position, shown, total);
    });
}

void Shell_GfxSetCursor(THostPage* page, CursorShape shape, std::string_view) {
    // Only links get the hand. Every other shape falls back to the arrow.
    CPageWnd::Of(page).SetPointerShape(shape == CursorShape::Link ? platform::PointerShape::Hand
                                                                  : platform::PointerShape::Arrow);
}

bool Shell_GfxCreateFrameset(THostWindow*, THostContainer*, THostPage* page, const TFrameGrid& grid,
                             std::span<THostPage*> cells) {
    CPageWnd::Of(page).SetFrameset(grid, cells);
    return true;
}

void Shell_GfxDestroyFrameWindow(THostPage* cell) {
    // The page that holds the cell removes it, so the cell must still be that page's child when
    // this is called.
    ParentPage(CPageWnd::Of(cell)).RemoveCell(CPageWnd::Of(cell));
}

void Shell_GfxResizeFrameWindow(THostContainer* container, THostPage* page, int width, int height) {
    // The container changes first, because the test below compares the page with the container's
    // new client size.
    ContainerOf(container).Resize({width, height});
    CPageWnd& window = CPageWnd::Of(page);
    // A page that already fills its container needs no new layout, which spares a frameset the
    // work of placing all its cells again.
    if (window.Bounds().size() == ContainerOf(container).ClientSize())
        return;
    window.Resize({width, height});
    // Comes after the resize, so that the cells are laid out for the new size.
    window.LayoutFrameset(Relayout::Yes);
}

bool Shell_GfxCreateFrameWindow(THostWindow*, THostPage* parent, const TRect& rect,
                                THostFrameWindow& made) {
    CPageWnd::InlineFrame& frame = CPageWnd::Of(parent).AddInlineFrame();
    // Hidden until ShowFrameWindow, so that the frame does not show while it is still being set
    // up.
    frame.container.Show(false);
    frame.container.SetBounds(ToPlatform(rect));
    // Depends on the bounds set just before, as the page takes the container's client size.
    frame.page.Resize(frame.container.ClientSize());
    // These pointers lead into the parent page's own record of the frame. That record must stay at
    // its address while the engine holds them, until Shell_GfxReplaceFrameWindow has it removed.
    made = {&frame.container, &frame.page};
    return true;
}

void Shell_GfxReplaceFrameWindow(THostContainer* container, THostPage* page) {
    // Goes from the container to its parent page, and that page looks up the inline frame by its
    // inner page. No new frame is put in its place here.
    ParentPage(ContainerOf(container)).RemoveInlineFrame(CPageWnd::Of(page));
}

void Shell_GfxShowFrameWindow(THostContainer* container, THostPage*, bool show) {
    ContainerOf(container).Show(show);
}

void Shell_GfxMoveFrameWindow(THostContainer* container, THostPage*, int x, int y) {
    ContainerOf(container).Move({x, y});
}

void Shell_GfxOffsetFrameWindow(THostContainer* container, THostPage*, int dx, int dy) {
    const platform::Rect bounds = ContainerOf(container).Bounds();
    // The offset is subtracted, as for scrolled content: a container at x 50 with dx 20 moves to
    // 30. At the ends of the int range the result stays at the limit instead of overflowing.
    ContainerOf(container).Move({SaturatingSub(bounds.x, dx), SaturatingSub(bounds.y, dy)});
}

// The soft key is set on behalf of the page, and the label is converted from the page's charset
// first. The engine gets the button bar's own answer.
bool Shell_GfxSetSoftkey(THostPage* page, std::string_view label, Charset charset,
                         TElementBox* action) {
    return Shell_GetMainFrame().buttonBar().SetSoftkey(
        CPageWnd::Of(page), Shell_MultiByteToWide(label, charset), action);
}

// The page alone decides what is removed. The element that the engine names is ignored.
void Shell_GfxRemoveSoftkey(THostPage* page, TElementBox*) {
    Shell_GetMainFrame().buttonBar().RemoveSoftkey(CPageWnd::Of(page));
}

}  // namespace

void Shell_FillWindowSlots(THostGraphicsFuncs& graphics) {
    graphics.AttachPage = Shell_GfxAttachPage;
    graphics.GetClientSize = Shell_GfxGetClientSize;
    graphics.OpenWindow = Shell_GfxOpenWindow;
    graphics.CloseWindow = Shell_GfxCloseWindow;
    graphics.SetWindowTitle = Shell_GfxSetWindowTitle;
    graphics.ShowScrollBars = Shell_GfxShowScrollBars;
    graphics.SetScrollInfo = Shell_GfxSetScrollInfo;
    graphics.SetCursor = Shell_GfxSetCursor;
    graphics.CreateFrameset = Shell_GfxCreateFrameset;
    graphics.DestroyFrameWindow = Shell_GfxDestroyFrameWindow;
    graphics.CreateFrameWindow = Shell_GfxCreateFrameWindow;
    graphics.ReplaceFrameWindow = Shell_GfxReplaceFrameWindow;
    graphics.ShowFrameWindow = Shell_GfxShowFrameWindow;
    graphics.MoveFrameWindow = Shell_GfxMoveFrameWindow;
    graphics.ResizeFrameWindow = Shell_GfxResizeFrameWindow;
    graphics.OffsetFrameWindow = Shell_GfxOffsetFrameWindow;
    graphics.SetSoftkey = Shell_GfxSetSoftkey;
    graphics.RemoveSoftkey = Shell_GfxRemoveSoftkey;
}

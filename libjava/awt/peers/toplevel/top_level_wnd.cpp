/*
 * Keeps the list of top-level windows and the one active among them, paints their borders and
 * captions, and posts native events for moves, resizes and close-box presses. Showing or pressing
 * a window leads to Activate, which switches gActive and then runs SetActive on the old window and
 * the new one. SetActive tells the peer's window procedure first and the subclass, through
 * OnActivated, second. Bounds changes end in PostPlacement, which compares them with placed_.
 * Frames add a menu bar strip that follows activation.
 */
#include "libjava/awt/peers/toplevel/top_level_wnd.h"

#include <algorithm>

#include <new>

#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/menus/menu_bar_wnd.h"
#include "libjava/awt/peers/toplevel/screen_layout.h"
#include "platform/application.h"
#include "platform/draw_context.h"
#include "platform/font.h"

namespace {

using Code = CvNativeEventCode;

constexpr int32_t kThinBorder = 1;
constexpr int32_t kThickBorder = 3;
constexpr int32_t kCaptionHeight = 18;
/// The title's room from the caption's left edge, and the cross's from the close box's edges.
constexpr int32_t kTitleIndent = 4;
constexpr int32_t kCrossMargin = 5;
constexpr platform::Color kBorderColour = platform::kBlack;
constexpr platform::Color kActiveCaption = 0x000080;
constexpr platform::Color kInactiveCaption = 0x808080;
constexpr platform::Color kCaptionText = platform::kWhite;

// Pointers that are not owned: the constructor adds each window and the destructor removes it.
std::vector<CAwtTopLevelWnd*> gAll;
CAwtTopLevelWnd* gActive = nullptr;

// Without a caption the border is 0, even when the window is resizable.
int32_t BorderOf(const CvAwtDecoration& decoration) {
    if (!decoration.caption)
        return 0;
    return decoration.resizable ? kThickBorder : kThinBorder;
}

bool Created(int32_t peer) {
    const CvAwtPeer* found = cvAwtFindPeer(peer);
    return found && found->surface && found->surface->created;
}

// The key fields are overwritten with -1 whatever the caller passed, and the result of posting is
// dropped.
void PostFor(int32_t peer, const CvNativeEventFields& fields, CvCoalesce coalesce) {
    CvNativeEventFields event = fields;
    event.target = peer;
    event.keycode = -1;
    event.keychar = -1;
    (void)cvPostNativeEvent(event, coalesce);
}

// The left and top edges count, the right and bottom ones do not: a box at x 179 with width 18
// takes 179 to 196.
bool Inside(const platform::Rect& rect, platform::Point point) {
    return point.x >= rect.x && point.y >= rect.y && point.x - rect.x < rect.width &&
           point.y - rect.y < rect.height;
}

}  // namespace

// With a caption the top inset is 3 + 18 = 21 when resizable and 1 + 18 = 19 when not; without a
// caption all four are 0.
CvAwtInsets cvAwtInsetsOf(const CvAwtDecoration& decoration) {
    const int32_t border = BorderOf(decoration);
    const int32_t caption = decoration.caption ? kCaptionHeight : 0;
    return {border, border + caption, border, border};
}

CAwtTopLevelWnd::CAwtTopLevelWnd(int32_t peer, uint32_t foreground, uint32_t background,
                                 CvAwtDecoration decoration)
    : DrawnWindow{platform::Screen()},
      CvAwtWindowClass{peer, foreground, background},
      decoration_{decoration} {
    SetBackingFormat(platform::PixelFormat::Rgb565);
    gAll.push_back(this);
}

CAwtTopLevelWnd::~CAwtTopLevelWnd() {
    // The window leaves the list and the active slot before the task bar check and Destroy, so
    // neither finds it there. The peer gets no deactivation message from here.
    std::erase(gAll, this);
    if (gActive == this) {
        gActive = nullptr;
        cvAwtCheckTaskBar();
    }
    Destroy();
}

void CAwtTopLevelWnd::SetTitle(std::string title) {
    title_ = std::move(title);
    if (decoration_.caption)
        Invalidate();
}

void CAwtTopLevelWnd::SetResizable(bool resizable) {
    // The bounds stay as they are; with a caption, the border and insets switch between 1 and 3
    // pixels.
    decoration_.resizable = resizable;
    Invalidate();
}

void CAwtTopLevelWnd::Place(const platform::Rect& bounds) {
    SetBounds(bounds);
    // If SetBounds has already delivered a Size event, placed_ is up to date and this posts
    // nothing more.
    PostPlacement(placed_);
}

CAwtTopLevelWnd* CAwtTopLevelWnd::Active() {
    return gActive;
}

const std::vector<CAwtTopLevelWnd*>& CAwtTopLevelWnd::All() {
    return gAll;
}

bool CAwtTopLevelWnd::IsActive() const {
    return gActive == this;
}

void CAwtTopLevelWnd::Activate() {
    if (gActive == this || !IsShown() || !IsEnabled())
        return;
    CAwtTopLevelWnd* previous = gActive;
    // Switched before either SetActive call, so IsActive already names the new window while the
    // old one is being deactivated.
    gActive = this;
    if (previous)
        previous->SetActive(false);
    SetActive(true);
}

void CAwtTopLevelWnd::ShowWindow(bool shown) {
    Show(shown);
    if (shown) {
        BringToTop();
        Invalidate();
        Update();
        // Comes after Show, because Activate ignores a window that is not shown.
        Activate();
        return;
    }
    if (gActive == this) {
        // Cleared first, so that IsActive is false throughout the deactivation; no other window is
        // chosen in its place.
        gActive = nullptr;
        SetActive(false);
    }
}

// Only announces the change: the caller must have set gActive already, since the caption colour
// and IsActive depend on it.
void CAwtTopLevelWnd::SetActive(bool active) {
    int32_t result = 0;
    (void)cvAwtComponentWndProc(cvAwtFindPeer(peer()),
                                {.id = CvAwtMsg::Activate, .wParam = active ? 1u : 0u}, result);
    OnActivated(active);
    cvAwtCheckTaskBar();
    if (decoration_.caption && !IsDestroyed())
        Invalidate();
}

platform::Rect CAwtTopLevelWnd::CloseBox() const {
    if (!decoration_.caption)
        return {};
    const int32_t border = BorderOf(decoration_);
    // A resizable window 200 wide has its box at x 200 - 3 - 18 = 179 and y 3, flush against the
    // right border.
    return {ClientSize().width - border - kCaptionHeight, border, kCaptionHeight, kCaptionHeight};
}

// The old bounds come by value because callers pass placed_, which is overwritten before the
// comparison.
void CAwtTopLevelWnd::PostPlacement(platform::Rect before) {
    const platform::Rect now = Bounds();
    // Stored even when nothing is posted, so changes made before the surface counts as created are
    // not reported later.
    placed_ = now;
    if (!Created(peer()))
        return;
    // Size and origin are compared separately: a move from (0, 0) to (10, 0) at the same size
    // posts only WindowMove. When both change, the resize goes first.
    if (now.size() != before.size())
        PostFor(peer(), {.code = Code::WindowResize, .data1 = now.width, .data2 = now.height},
                CvCoalesce::Yes);
    if (now.origin() != before.origin())
        PostFor(peer(), {.code = Code::WindowMove, .x = now.x, .y = now.y}, CvCoalesce::Yes);
}

bool CAwtTopLevelWnd::OnEvent(const platform::Event& event) {
    using platform::EventKind;
    if (event.kind == EventKind::PointerDown) {
        Activate();
        // The caption and border are the window's own: Java sees nothing of a tap there.
        if (event.point.y < cvAwtInsetsOf(decoration_).top) {
            nonClientPress_ = true;
            const platform::Rect close = CloseBox();
            // The window stays until Java disposes of it.
            if (!close.empty() && Inside(close, event.point))
                PostFor(peer(), {.code = Code::WindowClose}, CvCoalesce::No);
            return true;
        }
    }
    // The rest of such a press is swallowed wherever the pointer goes, so the peer gets no release
    // for a press it was not shown.
    if (nonClientPress_ &&
        (event.kind == EventKind::PointerMove || event.kind == EventKind::PointerUp)) {
        nonClientPress_ = event.kind != EventKind::PointerUp;
        return true;
    }
    // Done before the peer is offered the event, since a peer that consumes it would end the
    // handling here.
    if (event.kind == EventKind::Size)
        PostPlacement(placed_);
    if (OfferToPeerTrackingPointer(event))
        return true;
    return DrawnWindow::OnEvent(event);
}

void CAwtTopLevelWnd::OnPaint(platform::DrawContext& context, const platform::Rect& area) {
    context.Fill(area, cvAwtDrawColour(background()));
    if (!decoration_.caption)
        return;
    const platform::Size size = ClientSize();
    const int32_t border = BorderOf(decoration_);
    // Each pass draws a one-pixel frame, i pixels in from the edge: at width 200 and i = 2 the
    // horizontal lines start at 2 and are 196 long.
    for (int32_t i = 0; i < border; i++) {
        context.Fill({i, i, size.width - 2 * i, 1}, kBorderColour);
        context.Fill({i, size.height - 1 - i, size.width - 2 * i, 1}, kBorderColour);
        context.Fill({i, i, 1, size.height - 2 * i}, kBorderColour);
        context.Fill({size.width - 1 - i, i, 1, size.height - 2 * i}, kBorderColour);
    }
    const platform::Rect caption = {border, border, size.width - 2 * border, kCaptionHeight};
    context.Fill(caption, IsActive() ? kActiveCaption : kInactiveCaption);
    const platform::Font font;
    // Centres the line in the caption: an ascent of 10 and a descent of 3 leave (18 - 13) / 2 = 2
    // pixels above it.
    const int32_t textTop = caption.y + (kCaptionHeight - font.ascent() - font.descent()) / 2;
    const platform::Rect close = CloseBox();
    // Keeps a long title from running into the close box; the clip must be reset before the cross,
    // which lies outside it.
    context.SetClip({caption.x, caption.y, close.x - caption.x, kCaptionHeight});
    context.Text({caption.x + kTitleIndent, textTop}, title_, font, kCaptionText);
    context.ResetClip();
    // For a box at x 179 the cross runs from 184 to 192.
    const int32_t right = close.x + close.width - kCrossMargin;
    const int32_t bottom = close.y + close.height - kCrossMargin;
    context.Line({close.x + kCrossMargin, close.y + kCrossMargin}, {right, bottom}, kCaptionText);
    context.Line({close.x + kCrossMargin, bottom}, {right, close.y + kCrossMargin}, kCaptionText);
}

CAwtFrameWnd::CAwtFrameWnd(int32_t peer, uint32_t foreground, uint32_t background,
                           CvAwtDecoration decoration)
    : CAwtTopLevelWnd{peer, foreground, background, decoration},
      menuBar_{new (std::nothrow) CAwtMenuBarWnd{peer}} {}

CAwtFrameWnd::~CAwtFrameWnd() {
    // Removes the strip before the base destructor destroys the frame's own window.
    menuBar_.reset();
}

void CAwtFrameWnd::SetMenuBar(CvAwtPeer* bar) {
    if (!menuBar_)
        return;
    menuBar_->SetMenuBar(bar);
    // Applies the visibility rule again: a null bar hides the strip, and an inactive frame keeps
    // its new bar unshown.
    ShowMenuBar(IsActive());
}

// The strip shows only while there are menus to open.
void CAwtFrameWnd::ShowMenuBar(bool shown) {
    if (!menuBar_)
        return;
    const bool visible = shown && menuBar_->bar() != nullptr;
    menuBar_->Show(visible);
    if (visible) {
        menuBar_->BringToTop();
        menuBar_->Invalidate();
        menuBar_->Update();
    }
}

void CAwtFrameWnd::OnActivated(bool active) {
    ShowMenuBar(active);
    if (!active)
        return;
    CvAwtPeer* peer = cvAwtFindPeer(this->peer());
    if (!peer || !peer->surface || peer->surface->windowState != CvAwtWindowState::Iconified)
        return;
    // Set back to Normal here, so the next activation does not post another deiconify event.
    peer->surface->windowState = CvAwtWindowState::Normal;
    PostFor(this->peer(), {.code = Code::WindowDeiconify}, CvCoalesce::No);
}

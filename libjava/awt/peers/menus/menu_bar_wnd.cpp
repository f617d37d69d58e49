#include "libjava/awt/peers/menus/menu_bar_wnd.h"

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/menus/menu_nodes.h"
#include "libjava/awt/peers/menus/popup_menus.h"
#include "platform/application.h"
#include "platform/draw_context.h"
#include "platform/font.h"

namespace {

constexpr platform::Color kBarColour = 0xC0C0C0;
constexpr platform::Color kLineColour = platform::kBlack;
constexpr platform::Color kPressedColour = platform::kWhite;
constexpr platform::Color kGreyText = 0x808080;
/// The strip starts right of the squeezed task bar, ends short of the screen's right edge and
/// runs one row past its foot, as the device's does.
constexpr int32_t kStripLeft = 25;
constexpr int32_t kStripRightMargin = 36;
constexpr int32_t kStripHeight = 27;
constexpr int32_t kStripBelow = 1;
/// A cell is its label's width and this; the label keeps these margins inside it.
constexpr int32_t kCellPadding = 10;
constexpr int32_t kLabelMarginX = 5;
constexpr int32_t kLabelMarginY = 3;
constexpr int32_t kShadow = 3;
/// A menu opened from the bar opens above it and leaves this strip at the screen's foot
/// uncovered, where the squeezed task bar and the bar itself lie.
constexpr int32_t kKeptClearHeight = 24;

}  // namespace

platform::Rect cvAwtMenuBarPlace(platform::Size screen) {
    const int32_t top = screen.height + kStripBelow - kStripHeight;
    return {kStripLeft, top, screen.width - kStripRightMargin - kStripLeft, kStripHeight};
}

platform::Rect cvAwtMenuKeptClear(platform::Size screen) {
    return {0, screen.height - kKeptClearHeight, screen.width, kKeptClearHeight};
}

CAwtMenuBarWnd::CAwtMenuBarWnd(int32_t frame) : DrawnWindow{platform::Screen()}, frame_{frame} {
    Show(false);
    SetBounds(cvAwtMenuBarPlace(platform::Screen().ClientSize()));
    id_ = cvAwtWindowId(*this);
}

CAwtMenuBarWnd::~CAwtMenuBarWnd() {
    if (id_)
        cvAwtForgetWindow(id_);
    Destroy();
}

void CAwtMenuBarWnd::SetMenuBar(CvAwtPeer* bar) {
    bar_ = bar ? bar->handle.word : 0;
    if (CvAwtMenuNode* node = bar ? cvAwtMenuNodeOf(*bar) : nullptr)
        node->barWindow = id_;
    Invalidate();
}

CvAwtPeer* CAwtMenuBarWnd::bar() const {
    return bar_ ? cvAwtFindPeer(bar_) : nullptr;
}

std::vector<platform::Rect> CAwtMenuBarWnd::Cells() const {
    std::vector<platform::Rect> cells;
    const CvAwtPeer* peer = bar();
    const CvAwtMenuNode* node = peer ? cvAwtMenuNodeOf(*peer) : nullptr;
    if (!node)
        return cells;
    const platform::Font font;
    int32_t x = 0;
    for (CvAwtPeer* menu : node->children) {
        const CvAwtMenuNode* entry = cvAwtMenuNodeOf(*menu);
        const int32_t width = (entry ? font.Width(cvAwtMenuItemText(*entry)) : 0) + kCellPadding;
        cells.push_back({x, 0, width, ClientSize().height});
        x += width;
    }
    return cells;
}

void CAwtMenuBarWnd::DrawCell(platform::DrawContext& context, const platform::Rect& cell,
                              CvAwtPeer& menu, bool pressed) {
    const CvAwtMenuNode* node = cvAwtMenuNodeOf(menu);
    if (!node)
        return;
    const platform::Rect face = {cell.x, cell.y + 1, cell.width - kShadow,
                                 cell.height - 1 - kShadow};
    if (pressed) {
        context.Fill(face, kPressedColour);
        const int32_t right = face.x + face.width - 1;
        const int32_t bottom = face.y + face.height - 1;
        context.Line({face.x, face.y}, {face.x, bottom}, kLineColour);
        context.Line({face.x, bottom}, {right, bottom}, kLineColour);
        context.Line({right, bottom}, {right, face.y}, kLineColour);
    } else {
        context.Fill(face, kBarColour);
    }
    const platform::Font font;
    context.Text({cell.x + kLabelMarginX, cell.y + kLabelMarginY}, cvAwtMenuItemText(*node), font,
                 node->enabled ? kLineColour : kGreyText);
}

void CAwtMenuBarWnd::OnPaint(platform::DrawContext& context, const platform::Rect& area) {
    context.Fill(area, kBarColour);
    const platform::Size size = ClientSize();
    context.Fill({0, 0, size.width, 1}, kLineColour);
    context.Fill({0, size.height - 1, size.width, 1}, kLineColour);
    CvAwtPeer* peer = bar();
    const CvAwtMenuNode* node = peer ? cvAwtMenuNodeOf(*peer) : nullptr;
    if (!node)
        return;
    const std::vector<platform::Rect> cells = Cells();
    for (size_t i = 0; i < cells.size() && i < node->children.size(); i++)
        DrawCell(context, cells[i], *node->children[i], false);
}

bool CAwtMenuBarWnd::OnEvent(const platform::Event& event) {
    if (event.kind != platform::EventKind::PointerDown)
        return DrawnWindow::OnEvent(event);
    CvAwtPeer* peer = bar();
    CvAwtPeer* frame = cvAwtFindPeer(frame_);
    const CvAwtMenuNode* node = peer ? cvAwtMenuNodeOf(*peer) : nullptr;
    if (!node || !frame)
        return true;
    const std::vector<platform::Rect> cells = Cells();
    for (size_t i = 0; i < cells.size() && i < node->children.size(); i++) {
        const platform::Rect& cell = cells[i];
        if (event.point.x < cell.x || event.point.x >= cell.x + cell.width)
            continue;
        CvAwtPeer* menu = node->children[i];
        const CvAwtMenuNode* entry = cvAwtMenuNodeOf(*menu);
        // A disabled menu does not open.
        if (!entry || !entry->enabled)
            return true;
        {
            platform::DrawContext context{*this};
            DrawCell(context, cell, *menu, true);
        }
        cvAwtTrackMenuAbove(*menu, *this, cell.origin(), *frame,
                            cvAwtMenuKeptClear(platform::Screen().ClientSize()));
        if (!IsDestroyed())
            Invalidate(cell);
        return true;
    }
    return true;
}

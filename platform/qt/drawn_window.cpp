/*
 * Gives a window a client area with a backing picture, scroll bars and tap-and-hold. Invalidate
 * collects areas and queues Update, which sends a Paint event; OnEvent answers that with OnPaint,
 * drawing into the backing. Qt's own paint events just copy the backing to the screen and never
 * call OnPaint. Scroll bar actions arrive as events too, and DrawnNative can hold back a press
 * until it proves to be a tap, a drag or a hold.
 */
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <optional>

#include "platform/application.h"
#include "platform/draw_context.h"
#include "platform/qt/native_window.h"
#include "platform/qt/surface.h"

namespace platform {
namespace {

constexpr int kHoldMs = 700;
constexpr int kHoldSlop = 3;
/// A window may be sized far beyond anything that can show it: a page or an applet can ask for
/// 200000 x 200000, and a window may grow to 16384 pixels a side, a gigabyte of 32-bit pixels.
/// Its backing keeps the top left part up to this side, or the display's where that is larger
/// (8 MB of 5-6-5 pixels, 16 MB of 32-bit ones, for a display within it); what lies beyond is
/// not kept and shows white.
constexpr int kLargestBackingSide = 2048;

Size BackingSizeOf(const QWidget& surface) {
    // Without a screen the size is -1 x -1, so the fixed limit wins. A surface 5000 wide keeps
    // 2048 columns on a display 1280 wide, and 2560 on one of that width.
    const QSize shown = surface.screen() ? surface.screen()->size() : QSize{};
    return {std::min(surface.width(), std::max(kLargestBackingSide, shown.width())),
            std::min(surface.height(), std::max(kLargestBackingSide, shown.height()))};
}

/// The client area with a scroll bar to its right and one below.
class ScrollFrame : public QWidget {
public:
    ScrollFrame() {
        setAutoFillBackground(true);
        // Qt does not clear the surface before a paint event, so paintEvent has to cover all of
        // the exposed area.
        surface.setAttribute(Qt::WA_OpaquePaintEvent);
        // Moves are wanted while no button is pressed, too.
        surface.setMouseTracking(true);
        surface.resize(0, 0);
        for (QScrollBar* bar : {&horizontal, &vertical}) {
            bar->setContextMenuPolicy(Qt::NoContextMenu);
            bar->hide();
        }
    }

    QScrollBar& Bar(Axis axis) { return axis == Axis::Horizontal ? horizontal : vertical; }

    void Place() {
        // Never less than the border, so that a tiny frame gives empty parts instead of negative
        // sizes. A frame 100 wide with a border of 1 and no vertical bar gets right = 99 and a
        // surface 98 wide.
        const int right =
            std::max(border, width() - border - (vertical.isHidden() ? 0 : kScrollBarThickness));
        const int bottom =
            std::max(border, height() - border - (horizontal.isHidden() ? 0 : kScrollBarThickness));
        horizontal.setGeometry(border, bottom, right - border, kScrollBarThickness);
        vertical.setGeometry(right, border, kScrollBarThickness, bottom - border);
        surface.setGeometry(border, border, right - border, bottom - border);
    }

    void resizeEvent(QResizeEvent*) override { Place(); }

    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (border == 0)
            return;
        QPainter painter{this};
        const QRect outer = rect();
        for (const QRect& edge : QRegion{outer} - outer.adjusted(border, border, -border, -border))
            painter.fillRect(edge, Qt::black);
    }

    /// The width of the line drawn around the client area and its scroll bars.
    int border = 0;

    // As members, these are destroyed before the QWidget base, which therefore does not try to
    // delete them as its children.
    DrawnWindow::Surface surface{this};
    QScrollBar horizontal{Qt::Horizontal, this};
    QScrollBar vertical{Qt::Vertical, this};
};

struct DrawnNative : Window::Native {
    explicit DrawnNative(ScrollFrame* frame = new ScrollFrame) : Native{frame, &frame->surface} {}

    // While holds are recognized, a press is kept back and the timer started. Small moves are
    // dropped; anything else delivers the press first and then the event itself, so the window
    // sees them in order. If the timer fires first, Hold takes the press instead.
    bool OnPointer(const Event& event) override {
        if (recognizesHold && event.kind == EventKind::PointerDown) {
            heldBack = event;
            swallowsTap = false;
            holdTimer.Start(kHoldMs, [this] { Hold(); });
            return true;
        }
        if (heldBack) {
            const QPoint travel = ToQt(event.point) - ToQt(heldBack->point);
            // The distances along both axes are added: 2 across and 1 down is still a hold, 2 and
            // 2 is a drag.
            if (event.kind == EventKind::PointerMove && travel.manhattanLength() <= kHoldSlop)
                return true;
            // The window's answer to the press may destroy it, and this object with it.
            const QPointer<Native> alive{this};
            Deliver(TakeHeldBack());
            if (!alive)
                return true;
        }
        // After a hold, the release and any moves with the button down are kept from the window
        // until the next press; moves without a button pass.
        if (!swallowsTap || (event.kind != EventKind::PointerUp && !event.pressed))
            Deliver(event);
        return true;
    }

    Event TakeHeldBack() {
        holdTimer.Stop();
        // Call this while a press is held back. It is emptied before the caller delivers it, so
        // events that arrive meanwhile do not find it again.
        return *std::exchange(heldBack, std::nullopt);
    }

    void Hold() {
        // Set before delivering, because the handler may destroy this object.
        swallowsTap = true;
        Deliver({.kind = EventKind::Hold, .point = TakeHeldBack().point});
    }

    bool recognizesHold = false;
    bool swallowsTap = false;
    std::optional<Event> heldBack;
    Timer holdTimer;
};

ScrollAction ActionOf(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineForward;
    case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageBack;
    case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageForward;
    case QAbstractSlider::SliderToMinimum: return ScrollAction::ToStart;
    case QAbstractSlider::SliderToMaximum: return ScrollAction::ToEnd;
    // Dragging the slider, among others, ends up here.
    default: return ScrollAction::Track;
    }
}

}  // namespace

const Picture& DrawnWindow::Surface::Backing() {
    const Size wanted = BackingSizeOf(*this);
    // A change of size or format is made good when the backing is next asked for. The old pixels
    // are copied to the top left, so they stay visible until the window paints anew.
    if (backing_.size() != wanted || backing_.format() != format) {
        const Picture resized{wanted, format};
        DrawContext{resized}.Copy({}, backing_, backing_.bounds());
        backing_ = resized;
    }
    return backing_;
}

void DrawnWindow::Surface::paintEvent(QPaintEvent* event) {
    QPainter painter{this};
    const Picture& backing = Backing();
    painter.drawImage(event->rect().topLeft(), ToQt(backing), event->rect());
    for (const QRect& beyond : QRegion{event->rect()} - ToQt(backing.bounds()))
        painter.fillRect(beyond, Qt::white);
}

DrawnWindow::DrawnWindow(Window& parent) : Window{&parent, std::make_unique<DrawnNative>()} {
    constexpr int kLineStep = 16;
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        QScrollBar* bar = &native().as<ScrollFrame>().Bar(axis);
        bar->setSingleStep(kLineStep);
        QObject::connect(bar, &QScrollBar::actionTriggered, &native(), [=, this](int code) {
            const ScrollAction action = ActionOf(code);
            // Qt has moved the slider position but not yet the value. At value 100 a line forward
            // reads 116 here; the slider goes back to 100, and the event still carries 116.
            const int position = bar->sliderPosition();
            // How far a step goes is for the window to say, through SetScrollInfo.
            if (action != ScrollAction::Track)
                bar->setSliderPosition(bar->value());
            Send({.kind = EventKind::Scroll, .axis = axis, .action = action, .position = position});
        });
    }
}

void DrawnWindow::SetBackingFormat(PixelFormat format) {
    surface().format = format;
}

DrawnWindow::Surface& DrawnWindow::surface() const {
    return native().as<ScrollFrame>().surface;
}

void DrawnWindow::Invalidate(const Rect& area) {
    // The first area queues the Update and later ones join it, so a burst of calls leads to one
    // Paint. The test must come before the area is added.
    if (surface().invalid.isEmpty())
        QMetaObject::invokeMethod(
            &native(), [this] { Update(); }, Qt::QueuedConnection);
    surface().invalid += ToQt(Intersection(area, Rect::At({}, ClientSize())));
}

void DrawnWindow::Update() {
    // Emptied before the event is sent, so that an Invalidate made during painting queues an
    // Update of its own. After Validate there is nothing left to send.
    const QRect area = std::exchange(surface().invalid, {}).boundingRect();
    if (!area.isEmpty())
        Send({.kind = EventKind::Paint, .area = FromQt(area)});
}

Rect DrawnWindow::UpdateArea() const {
    return FromQt(surface().invalid.boundingRect());
}

void DrawnWindow::Validate() {
    surface().invalid = {};
}

void DrawnWindow::ScrollContents(int dx, int dy) {
    const QRect all = surface().rect();
    DrawContext{*this}.Scroll(FromQt(all), dx, dy);
    for (Window* child : Children())
        child->Move({child->Bounds().x + dx, child->Bounds().y + dy});
    // Areas still waiting to be painted move along with the pixels they refer to. Then the strip
    // left open is added: for a height of 50 and dy = -10, rows 40 to 49.
    surface().invalid.translate(dx, dy);
    for (const QRect& uncovered : QRegion{all} - all.translated(dx, dy))
        Invalidate(FromQt(uncovered));
}

void DrawnWindow::ShowScrollBar(Axis axis, bool shown) {
    // Placing resizes the surface, and the response to that may destroy the window.
    const QPointer<Native> alive{&native()};
    native().as<ScrollFrame>().Bar(axis).setVisible(shown);
    native().as<ScrollFrame>().Place();
    if (alive)
        native().SyncSize();
}

void DrawnWindow::SetBorder(int width) {
    ScrollFrame& frame = native().as<ScrollFrame>();
    frame.border = std::max(width, 0);
    const QPointer<Native> alive{&native()};
    frame.Place();
    frame.update();
    if (alive)
        native().SyncSize();
}

void DrawnWindow::SetScrollInfo(Axis axis, int position, int page, int total) {
    QScrollBar& bar = native().as<ScrollFrame>().Bar(axis);
    page = std::max(page, 0);
    // The last position shows the last page: a total of 500 and a page of 200 give 0 to 300. The
    // range is set before the value, because setValue limits the position to it.
    bar.setRange(0, std::max(total, page) - page);
    bar.setPageStep(page);
    bar.setValue(position);
    bar.setEnabled(total > page);
}

void DrawnWindow::RecognizeTapAndHold() {
    static_cast<DrawnNative&>(native()).recognizesHold = true;
}

bool DrawnWindow::OnEvent(const Event& event) {
    switch (event.kind) {
    case EventKind::Size: Invalidate(); return Window::OnEvent(event);
    case EventKind::Paint: {
        DrawContext context{*this};
        // Keeps OnPaint from drawing outside the area that was asked for.
        context.SetClip(event.area);
        OnPaint(context, event.area);
        return true;
    }
    case EventKind::PointerDown: OnLButtonDown(event.point); return true;
    case EventKind::PointerUp: OnLButtonUp(event.point); return true;
    case EventKind::PointerMove: OnMouseMove(event.point); return true;
    case EventKind::Hold: OnHold(event.point); return true;
    case EventKind::CaptureLost: OnCaptureChanged(); return true;
    case EventKind::Scroll:
        if (event.axis == Axis::Vertical)
            OnVScroll(event.action, event.position);
        else
            OnHScroll(event.action, event.position);
        return true;
    // The window itself says whether it used the wheel, unlike the events above, which count as
    // handled.
    case EventKind::Wheel: return OnWheel(event.point);
    default: return Window::OnEvent(event);
    }
}

}  // namespace platform

/*
 * Translates keys, modifiers, mouse and wheel events from Qt into the platform's own `Event`, and
 * keys and modifiers back again. One table of named keys serves both directions, while function
 * keys, letters and digits are converted by arithmetic on their codes. The functions keep no state
 * between events.
 */
#include "platform/qt/input.h"

#include <QApplication>
#include <QWidget>

#include "platform/qt/conversions.h"

namespace platform {
namespace {

constexpr int kPixelsPerNotch = 48;

// Where two Qt keys share a `Key`, the first entry wins on the way back: `Key::Tab` becomes
// `Key_Tab`, not `Key_Backtab`, and `Key::Enter` becomes `Key_Return`.
constexpr struct {
    Qt::Key qt;
    Key key;
} kNamedKeys[] = {
    {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},
    {Qt::Key_Shift, Key::Shift},
    {Qt::Key_Control, Key::Control},
    {Qt::Key_Alt, Key::Alt},
    {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Space, Key::Space},
    {Qt::Key_PageUp, Key::PageUp},
    {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_End, Key::End},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},
};

Key KeyFromQt(int code) {
    for (const auto& [qt, key] : kNamedKeys) {
        if (qt == code)
            return key;
    }
    // Function keys are consecutive on both sides, so F3 becomes `Key::F1` + 2.
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + code - Qt::Key_F1);
    // Letters and digits keep their code, and other keys become `Key::None`.
    return IsLetterOrDigit(static_cast<Key>(code)) ? static_cast<Key>(code) : Key::None;
}

Modifiers ModifiersOf(const QInputEvent& event) {
    return {.shift = event.modifiers().testFlag(Qt::ShiftModifier),
            .control = event.modifiers().testFlag(Qt::ControlModifier),
            .alt = event.modifiers().testFlag(Qt::AltModifier)};
}

}  // namespace

int DoubleClickMs() {
    return QApplication::doubleClickInterval();
}

Event FromQt(const QKeyEvent& event) {
    return {.kind = event.type() == QEvent::KeyPress ? EventKind::KeyDown : EventKind::KeyUp,
            .key = KeyFromQt(event.key()),
            .modifiers = ModifiersOf(event),
            .repeated = event.isAutoRepeat()};
}

std::optional<Event> FromQt(const QMouseEvent& event, const QWidget& client) {
    // Qt sends a double click in place of the second press, so it has to count as down too.
    const bool down = event.type() != QEvent::MouseButtonRelease;
    EventKind kind = EventKind::PointerMove;
    // A move carries no button of its own and so stays a `PointerMove`. A right press is a `Hold`,
    // and its release gives nothing.
    if (event.button() == Qt::LeftButton)
        kind = down ? EventKind::PointerDown : EventKind::PointerUp;
    else if (event.button() == Qt::RightButton && down)
        kind = EventKind::Hold;
    else if (event.type() != QEvent::MouseMove)
        return std::nullopt;
    return Event{.kind = kind,
                 .point = FromQt(client.mapFromGlobal(event.globalPosition().toPoint())),
                 .modifiers = ModifiersOf(event),
                 .pressed = event.buttons().testFlag(Qt::LeftButton)};
}

Event FromQt(const QWheelEvent& event) {
    // Negated so that turning towards the user gives a positive distance: a delta of -120 becomes
    // 120 * 48 / 120 = 48 pixels. Multiplying first keeps the small deltas of touchpads, as 10
    // gives 4 pixels.
    QPoint distance = -event.angleDelta() * kPixelsPerNotch / QWheelEvent::DefaultDeltasPerStep;
    // Shift swaps the axes, so a vertical wheel scrolls sideways.
    if (event.modifiers().testFlag(Qt::ShiftModifier))
        distance = distance.transposed();
    // For a wheel event `point` holds the distance to scroll, not a position.
    return {.kind = EventKind::Wheel, .point = FromQt(distance), .modifiers = ModifiersOf(event)};
}

int ToQt(Key key) {
    for (const auto& named : kNamedKeys) {
        if (named.key == key)
            return named.qt;
    }
    const int code = static_cast<int>(key);
    return key >= Key::F1 ? Qt::Key_F1 + code - static_cast<int>(Key::F1) : code;
}

Qt::KeyboardModifiers ToQt(Modifiers modifiers) {
    return Qt::KeyboardModifiers{}
        .setFlag(Qt::ShiftModifier, modifiers.shift)
        .setFlag(Qt::ControlModifier, modifiers.control)
        .setFlag(Qt::AltModifier, modifiers.alt);
}

}  // namespace platform

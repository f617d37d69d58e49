#pragma once

#include <QKeyEvent>
#include <optional>

#include "platform/event.h"

namespace platform {

Event FromQt(const QKeyEvent& event);
/// Nothing for the buttons that have no meaning. The point is in `client`'s coordinates.
std::optional<Event> FromQt(const QMouseEvent& event, const QWidget& client);
Event FromQt(const QWheelEvent& event);

int ToQt(Key key);
Qt::KeyboardModifiers ToQt(Modifiers modifiers);

}  // namespace platform

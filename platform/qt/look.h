#pragma once

#include <QColor>

namespace platform {

inline constexpr QColor kAccentColor{0x1f, 0x5f, 0xa8};

/// Gives the application its style, palette and font: the same on every desktop, and compact
/// enough for a screen 240 pixels wide.
void ApplyLook();

}  // namespace platform

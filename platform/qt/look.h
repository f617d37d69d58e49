#pragma once

#include <QColor>

namespace platform {

inline constexpr QColor kAccentColor{0x1f, 0x5f, 0xa8};

/// Marks a widget whose colours its owner chose: its push-button face is drawn flat in them, as
/// the style's shading would change them.
inline constexpr char kOwnColorsProperty[] = "brimlarkOwnColors";

/// Gives the application its style, palette and font: the same on every desktop, and compact
/// enough for a screen 240 pixels wide.
void ApplyLook();

}  // namespace platform

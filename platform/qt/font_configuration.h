#pragma once
// Releasing Qt's font database, when the display goes, makes fontconfig read its whole
// configuration (some 190 files) if nothing has read it before, only to let it go again. The
// platform notes where it first puts fonts to use: windows in the screen, fonts, drawing. A display
// torn down without any of them lets an empty configuration stand in.

namespace platform {

/// Called wherever fonts may come into use; cheap after the first.
void NoteFontsInUse();
/// Before the display is destroyed: when no font came into use, makes the empty configuration
/// fontconfig's current one.
void SkipUnreadFontConfiguration();

}  // namespace platform

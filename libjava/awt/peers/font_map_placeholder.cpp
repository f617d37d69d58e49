// Placeholder until the font cache arrives: there is no logical font map to build.

#include "libjava/awt/peers/font_map.h"

void cvAwtInitFontMap() {}

#pragma once
// The logical font map of the font cache, built at every toolkit start.

void cvAwtInitFontMap();

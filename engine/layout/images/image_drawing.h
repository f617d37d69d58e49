// Drawing images, their placeholders and backgrounds. Positions are in view coordinates. What
// cannot be drawn for lack of memory is left out.
#pragma once

#include "layout/images/image_entry.h"

struct TBackground;
struct TCanvas;

/// Draws an element's image, scaled to `box`, with the placeholder over the rows that it lacks.
void TImageUse_Draw(TDocImages& images, const TCanvas& canvas, TImageUse& use, const TRect& box);

/// False when the marker's image cannot be drawn yet.
bool TImageUse_DrawMarker(TDocImages& images, const TCanvas& canvas, TImageUse& use,
                          const TRect& box);

/// Tiles the background's image over `area`. Nothing without an image.
void TImage_DrawBackground(TDocImages& images, const TCanvas& canvas, const TRect& area,
                           const TBackground& background);

/// The room that the icon and the alternate text take, before zooming.
TSize TImageUse_GetPlaceholderSize(TDocImages& images, const TImageUse& use);

/// Frees the use's scaled or tiled copy.
void TImageUse_DropCopy(TImageUse& use);

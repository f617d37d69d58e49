#pragma once
// The outline of an ellipse as a list of points, found by integer arithmetic alone, and the arcs
// and pies cut from it between two angles. One midpoint-circle pass counts the points and a
// second fills them; angles are placed with a table of tangents, without trigonometry.

#include <array>
#include <cstdint>
#include <span>

#include "libjava/awt/draw/device_context.h"

/// tan(i degrees) x 1000 for i of 0 to 179, truncated, except entry 90, which stands for the
/// vertical.
using CvTan1000Table = std::array<int32_t, 180>;
extern const CvTan1000Table kTan1000Table;

/// The most points that one ellipse is given; a larger one is not drawn, as when its buffer
/// cannot be had.
inline constexpr int64_t kEllipsePointLimit = int64_t{1} << 21;

/// The number N of outline points of the box (x, y, w, h), 8 a pass of the midpoint circle; 0 for
/// an empty box or one past kEllipsePointLimit.
int64_t cvEllipsePointCount(int64_t w, int64_t h);
/// Fills `points` (N of them) counter-clockwise from the rightmost point at the upper centre line.
/// The extreme points are x, x + w - 1, y and y + h - 1.
void cvEllipsePoints(int64_t x, int64_t y, int64_t w, int64_t h, std::span<CvPoint> points);
/// The index, 0 to N, of the first point at or past `angle` (0 to 359 degrees, counter-clockwise
/// from three o'clock) around the centre (cx, cy).
int64_t cvEllipsePointAtAngle(int32_t angle, int64_t cx, int64_t cy,
                              std::span<const CvPoint> points);

/// The arc from `start` (0 to 359) over `arc` degrees (0 to 359) counter-clockwise, with the pen.
void cvDrawArcOutline(CvAwtDC& dc, int64_t x, int64_t y, int64_t w, int64_t h, int32_t start,
                      int32_t arc);
/// The pie from `start` over `arc` degrees: the arc closed by two lines to the centre, filled.
void cvFillPie(CvAwtDC& dc, int64_t x, int64_t y, int64_t w, int64_t h, int32_t start, int32_t arc);

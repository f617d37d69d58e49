/*
 * Translates text, points, sizes, rectangles and pictures between the platform's own types and
 * Qt's; text crosses as UTF-8 in the direction of Qt.
 */
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

class Picture;

// The length travels with the pointer, so the view needs no terminating null and may contain one.
inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QPoint ToQt(Point point) {
    return {point.x, point.y};
}
inline QRect ToQt(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
/// Shares the picture's pixels, and must not outlive them.
QImage ToQt(const Picture& picture);

inline std::string FromQt(const QString& text) {
    return text.toStdString();
}
inline Point FromQt(QPoint point) {
    return {point.x(), point.y()};
}
inline Size FromQt(QSize size) {
    return {size.width(), size.height()};
}
inline Rect FromQt(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}
Picture FromQt(const QImage& image);

}  // namespace platform

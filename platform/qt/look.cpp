/*
 * Sets one compact look for the whole application: a style based on Qt's Fusion, a palette and a
 * font. Qt calls the style's overrides as it measures and paints widgets, and each one answers for
 * a few cases and leaves the rest to Fusion. `ApplyLook` installs all three on `QApplication`.
 */
#include "platform/qt/look.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include "platform/drawn_window.h"

namespace platform {
namespace {

constexpr int kFontPixels = 12;
constexpr int kIndicatorSide = 14;
constexpr int kTabPadding = 10;
constexpr int kRowHeight = 18;
constexpr int kButtonPadding = 16;
constexpr QSize kSmallestButton{52, 22};
constexpr QColor kFaceColor{0xf1, 0xf3, 0xf6};

void DrawFlatFace(const QStyleOption& option, QPainter& painter) {
    constexpr int kPressedDarkness = 120;
    constexpr int kEdgeDarkness = 200;
    const QColor face = option.palette.button().color();
    // `State_On` keeps a checked button dark after the mouse is released.
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    painter.save();
    painter.fillRect(option.rect, pressed ? face.darker(kPressedDarkness) : face);
    painter.setPen(face.darker(kEdgeDarkness));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches a pixel beyond its rectangle, so a face of 52 by 22 is outlined
    // as 51 by 21 to stay inside.
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

class CompactStyle : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle{"Fusion"} {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ScrollBarExtent: return kScrollBarThickness;
        case PM_TabBarTabHSpace: return kTabPadding;
        // An indicator is 14 pixels wide and high, or as small as its widget: one 10 high gets 10.
        // Without a widget, or before it has a size, it is 14.
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            // The boxes of a page's form are as small as its text.
            return widget && !widget->size().isEmpty() ? std::min(kIndicatorSide, widget->height())
                                                       : kIndicatorSide;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        // The height of the contents is dropped: text 20 wide gives 36, raised to 52 by 22, and
        // text 60 wide gives 76 by 22.
        if (type == CT_PushButton)
            return QSize{contents.width() + kButtonPadding, 0}.expandedTo(kSmallestButton);
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // The zero leaves the width alone and raises only the height of low rows.
        return type == CT_ItemViewItem ? size.expandedTo({0, kRowHeight}) : size;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand && widget &&
            widget->property(kOwnColorsProperty).toBool()) {
            DrawFlatFace(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        // Zero makes a combo box drop its list below itself instead of over itself, stops the
        // wheel from changing its value, and turns animations off.
        switch (hint) {
        case SH_ComboBox_Popup:
        case SH_ComboBox_AllowWheelScrolling:
        case SH_Widget_Animation_Duration: return 0;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }
};

}  // namespace

void ApplyLook() {
    // The application takes ownership of the style.
    QApplication::setStyle(new CompactStyle);

    // Qt derives the remaining colours, such as text and shadows, from these two.
    QPalette palette{kFaceColor, kFaceColor};
    palette.setColor(QPalette::Highlight, kAccentColor);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Qt::gray);
    QApplication::setPalette(palette);

    // The second family supplies characters that the first lacks. A size in pixels does not vary
    // with the screen's resolution setting.
    QFont font{QStringList{"Liberation Sans", "IPAPGothic"}};
    font.setPixelSize(kFontPixels);
    QApplication::setFont(font);
}

}  // namespace platform

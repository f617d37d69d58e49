#pragma once

#include <QLabel>

#include "platform/controls.h"
#include "platform/qt/conversions.h"

namespace platform {

inline constexpr QChar kInvisibleBreak{u'\u200B'};

inline Qt::Alignment ToQt(Alignment align) {
    if (align == Alignment::Center)
        return Qt::AlignCenter;
    return (align == Alignment::Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

/// Lets an address or another long word wrap instead of running off the screen.
inline QString WithBreaksInLongWords(std::string_view text) {
    constexpr int kLongestWholeWord = 16;
    QString broken;
    int wordLength = 0;
    for (const QChar c : ToQt(text)) {
        wordLength = c.isSpace() ? 0 : wordLength + 1;
        if (wordLength > kLongestWholeWord && !c.isLowSurrogate() && !c.isMark())
            broken += kInvisibleBreak;
        broken += c;
    }
    return broken.remove('\r');
}

/// Never rich text: pages choose much of what labels say.
inline QLabel* NewLabel(const QString& text) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

inline QLabel* NewWrappingLabel(std::string_view text, Alignment align) {
    QLabel* label = NewLabel(WithBreaksInLongWords(text));
    label->setWordWrap(true);
    label->setMinimumWidth(1);
    label->setAlignment(ToQt(align));
    return label;
}

}  // namespace platform

/*
 * Compares text, checks its encoding and formats times with Qt's Unicode and locale support,
 * keeping no state of its own.
 */
#include <QDateTime>
#include <QLocale>

#include "platform/qt/conversions.h"
#include "platform/text.h"

namespace platform {
namespace {

QString FoldCaseAndKana(std::string_view text) {
    constexpr char16_t kFirstHiragana = u'ぁ';
    constexpr char16_t kFirstKatakana = u'ァ';
    constexpr char16_t kLastKatakana = u'ヶ';
    QString folded = ToQt(text).toCaseFolded();
    for (QChar& c : folded) {
        // The two alphabets run in parallel, so a fixed shift converts them: ア (U+30A2) becomes あ
        // (U+3042).
        if (c.unicode() >= kFirstKatakana && c.unicode() <= kLastKatakana)
            c = QChar{c.unicode() - kFirstKatakana + kFirstHiragana};
    }
    return folded;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    // Malformed bytes decode to a replacement character, so they do not survive the round trip.
    return FromQt(ToQt(bytes)) == bytes;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return ToQt(a).compare(ToQt(b), Qt::CaseInsensitive) == 0;
}

int CompareForUser(std::string_view a, std::string_view b) {
    // Texts that differ only in case or kind of kana can compare as 0, so 0 does not mean
    // identical.
    return std::clamp(QString::localeAwareCompare(FoldCaseAndKana(a), FoldCaseAndKana(b)), -1, 1);
}

std::string FormatDateAndTime(std::time_t time) {
    const QLocale locale;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(time);
    // The C locale belongs to no region, so it gets a fixed, sortable form.
    if (locale.language() == QLocale::C)
        return FromQt(moment.toString("yyyy-MM-dd HH:mm"));
    return FromQt(locale.toString(moment.date(), QLocale::ShortFormat) + ' ' +
                  locale.toString(moment.time(), QLocale::ShortFormat));
}

}  // namespace platform

package java.text.resources;

import java.util.ListResourceBundle;

/**
 * Japanese: its number and date patterns and names of dates, and its collation: the kana after the Latin letters in the order of the syllabary. Hiragana, small
 * hiragana, katakana and small katakana of one syllable differ only as cases do; a voiced or
 * semi-voiced syllable sorts as its kana and mark, an accent's difference. The marks of
 * Japanese punctuation, iteration and length follow, then the kanji by code.
 */
public class LocaleElements_ja extends ListResourceBundle {
    private static final String KANA_RULES = ""
            + "< \u3042, \u3041, \u30a2, \u30a1 < \u3044, \u3043, \u30a4, \u30a3 "
            + "< \u3046, \u3045, \u30a6, \u30a5 < \u3048, \u3047, \u30a8, \u30a7 "
            + "< \u304a, \u3049, \u30aa, \u30a9 < \u304b, \u30ab, \u30f5 < \u304d, \u30ad "
            + "< \u304f, \u30af < \u3051, \u30b1, \u30f6 < \u3053, \u30b3 < \u3055, \u30b5 "
            + "< \u3057, \u30b7 < \u3059, \u30b9 < \u305b, \u30bb < \u305d, \u30bd < \u305f, \u30bf "
            + "< \u3061, \u30c1 < \u3064, \u3063, \u30c4, \u30c3 < \u3066, \u30c6 < \u3068, \u30c8 "
            + "< \u306a, \u30ca < \u306b, \u30cb < \u306c, \u30cc < \u306d, \u30cd < \u306e, \u30ce "
            + "< \u306f, \u30cf < \u3072, \u30d2 < \u3075, \u30d5 < \u3078, \u30d8 < \u307b, \u30db "
            + "< \u307e, \u30de < \u307f, \u30df < \u3080, \u30e0 < \u3081, \u30e1 < \u3082, \u30e2 "
            + "< \u3084, \u3083, \u30e4, \u30e3 < \u3086, \u3085, \u30e6, \u30e5 "
            + "< \u3088, \u3087, \u30e8, \u30e7 < \u3089, \u30e9 < \u308a, \u30ea < \u308b, \u30eb "
            + "< \u308c, \u30ec < \u308d, \u30ed < \u308f, \u308e, \u30ef, \u30ee < \u3090, \u30f0 "
            + "< \u3091, \u30f1 < \u3092, \u30f2 < \u3093, \u30f3 "
            + "< \u3001 < \u3002 < \u30fb < \u3005 < \u30fc";

    private static final Object[][] CONTENTS = {
        {"NumberPatterns", new String[] {"#,##0.###", "\u00a4#,##0;-\u00a4#,##0", "#,##0%"}},
        {"DateTimePatterns", new String[] {
            "H'\u6642'mm'\u5206'ss'\u79d2' z", "H:mm:ss z", "H:mm:ss", "H:mm",
            "yyyy'\u5e74'M'\u6708'd'\u65e5'", "yyyy/MM/dd", "yyyy/MM/dd", "yy/MM/dd", "{1} {0}",
        }},
        {"Eras", new String[] {"\u7d00\u5143\u524d", "\u897f\u66a6"}},
        {"MonthNames", new String[] {
            "1\u6708", "2\u6708", "3\u6708", "4\u6708", "5\u6708", "6\u6708", "7\u6708",
            "8\u6708", "9\u6708", "10\u6708", "11\u6708", "12\u6708", "",
        }},
        {"MonthAbbreviations", new String[] {
            "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "",
        }},
        {"DayNames", new String[] {
            "", "\u65e5\u66dc\u65e5", "\u6708\u66dc\u65e5", "\u706b\u66dc\u65e5",
            "\u6c34\u66dc\u65e5", "\u6728\u66dc\u65e5", "\u91d1\u66dc\u65e5", "\u571f\u66dc\u65e5",
        }},
        {"DayAbbreviations", new String[] {
            "", "\u65e5", "\u6708", "\u706b", "\u6c34", "\u6728", "\u91d1", "\u571f",
        }},
        {"AmPmMarkers", new String[] {"\u5348\u524d", "\u5348\u5f8c"}},
        {"CollationElements", KANA_RULES},
    };

    public Object[][] getContents() {
        return CONTENTS;
    }
}

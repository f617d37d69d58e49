package java.text.resources;

import java.util.ListResourceBundle;

/**
 * English: the default collation rules as they stand. Its own bundle keeps an English locale
 * from taking the default locale's data.
 */
public class LocaleElements_en extends ListResourceBundle {
    private static final Object[][] CONTENTS = {
        {"CollationElements", ""},
    };

    public Object[][] getContents() {
        return CONTENTS;
    }
}

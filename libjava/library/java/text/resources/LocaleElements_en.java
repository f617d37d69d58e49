package java.text.resources;

import java.util.ListResourceBundle;

/**
 * English, whose data is the root locale's. Its own bundle keeps an English locale from taking
 * the default locale's data.
 */
public class LocaleElements_en extends ListResourceBundle {
    private static final Object[][] CONTENTS = {
        {"CollationElements", ""},
    };

    public Object[][] getContents() {
        return CONTENTS;
    }
}

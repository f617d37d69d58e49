package java.text.resources;

import java.util.ListResourceBundle;

/**
 * The text classes' data for every locale: here only what a locale adds to the default
 * collation rules, which is nothing.
 */
public class LocaleElements extends ListResourceBundle {
    private static final Object[][] CONTENTS = {
        {"CollationElements", ""},
    };

    public Object[][] getContents() {
        return CONTENTS;
    }
}

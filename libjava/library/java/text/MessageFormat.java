package java.text;

import java.util.Date;
import java.util.Locale;
import java.util.Vector;

/**
 * Builds a message from a pattern and arguments: "{0} has {1,number,integer} file{1,choice,
 * 0#s|1#|1<s}". An argument is "{index}" or "{index,type}" or "{index,type,style}", the type
 * one of number (integer, currency, percent or a pattern), date and time (short, medium, long,
 * full or a pattern) and choice (a pattern). Quotes make text literal; "''" is a quote.
 */
public class MessageFormat extends Format {
    private static final long serialVersionUID = 6479157306784022952L;

    private static final char QUOTE = '\'';
    private static final char OPEN = '{';
    private static final char CLOSE = '}';
    private static final char COMMA = ',';

    private static final String[] TYPES = {"number", "date", "time", "choice"};
    private static final int TYPE_NUMBER = 0;
    private static final int TYPE_DATE = 1;
    private static final int TYPE_TIME = 2;
    private static final int TYPE_CHOICE = 3;
    private static final String[] DATE_STYLES = {"full", "long", "medium", "short"};

    // The serialized form: the pattern's texts joined, without its arguments; where each
    // argument goes in them (offsets), its number and its format, in arrays of at least
    // SERIAL_ARRAY_LENGTH; and the index of the last argument (maxOffset).
    private Locale locale;
    private String pattern;
    private int[] offsets;
    private int[] argumentNumbers;
    private Format[] formats;
    private int maxOffset;

    /** The texts between arguments: one more than the arguments. */
    private transient String[] texts;
    /** The type and style each argument was written with, for toPattern. */
    private transient String[] argumentTypes;

    private static final int SERIAL_ARRAY_LENGTH = 10;

    public MessageFormat(String pattern) {
        locale = Locale.getDefault();
        applyPattern(pattern);
    }

    public void setLocale(Locale theLocale) {
        locale = theLocale;
    }

    public Locale getLocale() {
        return locale;
    }

    public void applyPattern(String newPattern) {
        Vector textParts = new Vector();
        Vector numbers = new Vector();
        Vector fmts = new Vector();
        Vector types = new Vector();
        StringBuffer text = new StringBuffer();
        int n = newPattern.length();
        boolean quoted = false;
        for (int i = 0; i < n; i++) {
            char c = newPattern.charAt(i);
            if (c == QUOTE) {
                if (i + 1 < n && newPattern.charAt(i + 1) == QUOTE) {
                    text.append(QUOTE);
                    i++;
                } else {
                    quoted = !quoted;
                }
            } else if (c == OPEN && !quoted) {
                int end = argumentEnd(newPattern, i);
                if (end < 0)
                    throw new IllegalArgumentException("Unmatched braces in the pattern.");
                textParts.addElement(text.toString());
                text.setLength(0);
                readArgument(newPattern.substring(i + 1, end), numbers, fmts, types);
                i = end;
            } else {
                text.append(c);
            }
        }
        textParts.addElement(text.toString());
        texts = new String[textParts.size()];
        textParts.copyInto(texts);
        int count = numbers.size();
        int length = Math.max(SERIAL_ARRAY_LENGTH, count);
        argumentNumbers = new int[length];
        formats = new Format[length];
        offsets = new int[length];
        StringBuffer joined = new StringBuffer();
        for (int i = 0; i < count; i++) {
            argumentNumbers[i] = ((Integer) numbers.elementAt(i)).intValue();
            formats[i] = (Format) (fmts.elementAt(i) == NONE ? null : fmts.elementAt(i));
            joined.append(texts[i]);
            offsets[i] = joined.length();
        }
        joined.append(texts[count]);
        pattern = joined.toString();
        maxOffset = count - 1;
        argumentTypes = new String[count];
        types.copyInto(argumentTypes);
    }

    private int argumentCount() {
        return maxOffset + 1;
    }

    private static final Object NONE = new Object();

    // The closing brace of an argument, past nested braces and quotes of a choice.
    private static int argumentEnd(String p, int open) {
        int depth = 0;
        boolean quoted = false;
        for (int i = open; i < p.length(); i++) {
            char c = p.charAt(i);
            if (c == QUOTE)
                quoted = !quoted;
            else if (!quoted && c == OPEN)
                depth++;
            else if (!quoted && c == CLOSE && --depth == 0)
                return i;
        }
        return -1;
    }

    private void readArgument(String body, Vector numbers, Vector fmts, Vector types) {
        int comma = body.indexOf(COMMA);
        String index = (comma < 0 ? body : body.substring(0, comma)).trim();
        int number;
        try {
            number = Integer.parseInt(index);
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("can't parse argument number: " + index);
        }
        if (number < 0)
            throw new IllegalArgumentException("negative argument number: " + number);
        numbers.addElement(new Integer(number));
        if (comma < 0) {
            fmts.addElement(NONE);
            types.addElement("");
            return;
        }
        String rest = body.substring(comma + 1);
        int second = rest.indexOf(COMMA);
        String type = (second < 0 ? rest : rest.substring(0, second)).trim();
        String style = second < 0 ? "" : rest.substring(second + 1);
        types.addElement(rest);
        int kind = -1;
        for (int i = 0; i < TYPES.length; i++) {
            if (TYPES[i].equals(type))
                kind = i;
        }
        fmts.addElement(makeFormat(kind, style, type));
    }

    private Format makeFormat(int kind, String style, String type) {
        String s = style.trim();
        switch (kind) {
        case TYPE_NUMBER:
            if (s.length() == 0)
                return NumberFormat.getInstance(locale);
            if (s.equals("currency"))
                return NumberFormat.getCurrencyInstance(locale);
            if (s.equals("percent"))
                return NumberFormat.getPercentInstance(locale);
            if (s.equals("integer")) {
                NumberFormat f = NumberFormat.getInstance(locale);
                f.setMaximumFractionDigits(0);
                f.setParseIntegerOnly(true);
                return f;
            }
            return new DecimalFormat(style, new DecimalFormatSymbols(locale));
        case TYPE_DATE:
        case TYPE_TIME: {
            int dateStyle = DateFormat.DEFAULT;
            boolean named = s.length() == 0;
            for (int i = 0; i < DATE_STYLES.length; i++) {
                if (DATE_STYLES[i].equals(s)) {
                    dateStyle = i;
                    named = true;
                }
            }
            if (!named)
                return new SimpleDateFormat(style, locale);
            return kind == TYPE_DATE ? DateFormat.getDateInstance(dateStyle, locale)
                                     : DateFormat.getTimeInstance(dateStyle, locale);
        }
        case TYPE_CHOICE:
            return new ChoiceFormat(style);
        default:
            throw new IllegalArgumentException("unknown format type: " + type);
        }
    }

    public String toPattern() {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < argumentCount(); i++) {
            appendQuoted(sb, texts[i]);
            sb.append(OPEN).append(argumentNumbers[i]);
            if (argumentTypes[i].length() > 0)
                sb.append(COMMA).append(typeText(i));
            sb.append(CLOSE);
        }
        appendQuoted(sb, texts[texts.length - 1]);
        return sb.toString();
    }

    // An argument's type and style as written, its own pattern written again by its format.
    private String typeText(int i) {
        String written = argumentTypes[i];
        int comma = written.indexOf(COMMA);
        if (comma < 0)
            return written;
        String type = written.substring(0, comma).trim();
        String style = written.substring(comma + 1).trim();
        if (formats[i] instanceof ChoiceFormat)
            return type + COMMA + ((ChoiceFormat) formats[i]).toPattern();
        if (formats[i] instanceof DecimalFormat && !isKeyword(style))
            return type + COMMA + ((DecimalFormat) formats[i]).toPattern();
        if (formats[i] instanceof SimpleDateFormat && !isKeyword(style))
            return type + COMMA + ((SimpleDateFormat) formats[i]).toPattern();
        return written;
    }

    private static boolean isKeyword(String style) {
        if (style.equals("integer") || style.equals("currency") || style.equals("percent"))
            return true;
        for (int i = 0; i < DATE_STYLES.length; i++) {
            if (DATE_STYLES[i].equals(style))
                return true;
        }
        return false;
    }

    // Only an opening brace needs quotes for the pattern to read back.
    private static void appendQuoted(StringBuffer sb, String text) {
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == QUOTE)
                sb.append("''");
            else if (c == OPEN)
                sb.append(QUOTE).append(c).append(QUOTE);
            else
                sb.append(c);
        }
    }

    public void setFormats(Format[] newFormats) {
        for (int i = 0; i < argumentCount() && i < newFormats.length; i++)
            formats[i] = newFormats[i];
    }

    public void setFormat(int variable, Format newFormat) {
        formats[variable] = newFormat;
    }

    public Format[] getFormats() {
        Format[] out = new Format[argumentCount()];
        System.arraycopy(formats, 0, out, 0, out.length);
        return out;
    }

    public final StringBuffer format(Object[] source, StringBuffer result, FieldPosition ignore) {
        for (int i = 0; i < argumentCount(); i++) {
            result.append(texts[i]);
            int number = argumentNumbers[i];
            if (source == null || number >= source.length) {
                result.append(OPEN).append(number).append(CLOSE);
                continue;
            }
            appendArgument(result, formats[i], source[number], source);
        }
        return result.append(texts[texts.length - 1]);
    }

    private void appendArgument(StringBuffer result, Format format, Object arg, Object[] source) {
        if (arg == null) {
            result.append("null");
        } else if (format instanceof ChoiceFormat) {
            String chosen = format.format(arg);
            if (chosen.indexOf(OPEN) >= 0) {
                MessageFormat inner = new MessageFormat(chosen);
                inner.setLocale(locale);
                inner.applyPattern(chosen);
                chosen = inner.format(source);
            }
            result.append(chosen);
        } else if (format != null) {
            result.append(format.format(arg));
        } else if (arg instanceof Number) {
            result.append(NumberFormat.getInstance(locale).format(arg));
        } else if (arg instanceof Date) {
            result.append(DateFormat.getDateTimeInstance(DateFormat.SHORT, DateFormat.SHORT, locale)
                                  .format(arg));
        } else if (arg instanceof String) {
            result.append((String) arg);
        } else {
            result.append(arg.toString());
        }
    }

    public static String format(String pattern, Object[] arguments) {
        return new MessageFormat(pattern).format(arguments);
    }

    public final StringBuffer format(Object source, StringBuffer result, FieldPosition ignore) {
        return format((Object[]) source, result, ignore);
    }

    /** Reads the arguments back: each up to the text that follows it, formats parsing theirs. */
    public Object[] parse(String source, ParsePosition status) {
        int max = -1;
        for (int i = 0; i < argumentCount(); i++)
            max = Math.max(max, argumentNumbers[i]);
        Object[] result = new Object[max + 1];
        int at = status.index;
        for (int i = 0; i < argumentCount(); i++) {
            if (!source.startsWith(texts[i], at)) {
                status.errorIndex = at;
                return null;
            }
            at += texts[i].length();
            String following = texts[i + 1];
            int end = following.length() == 0 ? source.length() : source.indexOf(following, at);
            if (end < 0) {
                status.errorIndex = at;
                return null;
            }
            if (formats[i] == null) {
                result[argumentNumbers[i]] = source.substring(at, end);
                at = end;
            } else {
                ParsePosition pos = new ParsePosition(at);
                Object value = formats[i].parseObject(source, pos);
                if (pos.index == at) {
                    status.errorIndex = at;
                    return null;
                }
                result[argumentNumbers[i]] = value;
                at = pos.index;
            }
        }
        String last = texts[texts.length - 1];
        if (!source.startsWith(last, at)) {
            status.errorIndex = at;
            return null;
        }
        status.index = at + last.length();
        return result;
    }

    public Object[] parse(String source) throws ParseException {
        ParsePosition pos = new ParsePosition(0);
        Object[] result = parse(source, pos);
        if (pos.index == 0)
            throw new ParseException("MessageFormat parse error!", pos.errorIndex);
        return result;
    }

    public Object parseObject(String text, ParsePosition status) {
        return parse(text, status);
    }

    public Object clone() {
        MessageFormat other = (MessageFormat) super.clone();
        other.formats = (Format[]) formats.clone();
        for (int i = 0; i < formats.length; i++) {
            if (formats[i] != null)
                other.formats[i] = (Format) formats[i].clone();
        }
        return other;
    }

    public boolean equals(Object obj) {
        return obj instanceof MessageFormat
                && toPattern().equals(((MessageFormat) obj).toPattern())
                && locale.equals(((MessageFormat) obj).locale);
    }

    public int hashCode() {
        return pattern.hashCode();
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        int count = maxOffset + 1;
        if (pattern == null || offsets == null || argumentNumbers == null || formats == null
                || count < 0 || count > offsets.length || count > argumentNumbers.length
                || count > formats.length)
            throw new java.io.InvalidObjectException("arguments beyond the arrays");
        texts = new String[count + 1];
        argumentTypes = new String[count];
        int start = 0;
        for (int i = 0; i < count; i++) {
            if (offsets[i] < start || offsets[i] > pattern.length() || argumentNumbers[i] < 0)
                throw new java.io.InvalidObjectException("arguments out of order");
            texts[i] = pattern.substring(start, offsets[i]);
            start = offsets[i];
            argumentTypes[i] = typeOf(formats[i]);
        }
        texts[count] = pattern.substring(start);
    }

    // A read format's type; an empty style makes toPattern write the format's own pattern.
    private static String typeOf(Format format) {
        if (format instanceof ChoiceFormat)
            return TYPES[TYPE_CHOICE] + COMMA;
        if (format instanceof NumberFormat)
            return TYPES[TYPE_NUMBER] + COMMA;
        if (format instanceof DateFormat)
            return TYPES[TYPE_DATE] + COMMA;
        return "";
    }
}

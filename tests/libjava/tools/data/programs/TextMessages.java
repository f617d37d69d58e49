import java.text.ChoiceFormat;
import java.text.MessageFormat;
import java.text.ParseException;
import java.text.ParsePosition;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/** Messages and choices: arguments of every type, nested choices, quoting and parsing. */
public class TextMessages {
    public static void main(String[] args) throws ParseException {
        Locale.setDefault(Locale.US);
        TimeZone.setDefault(TimeZone.getTimeZone("JST"));
        ChoiceFormat files = new ChoiceFormat("0#no files|1#one file|1<{0,number,integer} files");
        double[] values = {-1, 0, 0.5, 1, 1.5, 2, 1000, Double.NaN, Double.POSITIVE_INFINITY};
        StringBuffer sb = new StringBuffer("choice:");
        for (int i = 0; i < values.length; i++)
            sb.append(" [").append(files.format(values[i])).append(']');
        System.out.println(sb);
        System.out.println("pattern " + files.toPattern());
        ChoiceFormat grades = new ChoiceFormat(new double[] {0, 60, 70, 80, 90},
                new String[] {"F", "D", "C", "B", "A"});
        System.out.println("grades " + grades.format(59.9) + grades.format(60) + grades.format(85)
                + grades.format(100L) + " " + grades.toPattern());
        ParsePosition pos = new ParsePosition(0);
        System.out.println("choice parse " + grades.parse("B+", pos) + " " + pos.getIndex());
        System.out.println("next " + ChoiceFormat.nextDouble(1.0) + " " + ChoiceFormat.previousDouble(1.0)
                + " " + ChoiceFormat.nextDouble(0.0) + " " + ChoiceFormat.previousDouble(-0.0));
        try {
            new ChoiceFormat("1#a|0#b");
        } catch (IllegalArgumentException e) {
            System.out.println("order " + e.getClass().getName());
        }
        MessageFormat m = new MessageFormat(
                "Disk {1} holds {0,choice,0#no files|1#one file|1<{0,number,integer} files}.");
        Object[][] cases = {{new Integer(0), "A"}, {new Integer(1), "B"}, {new Integer(1273), "C"}};
        for (int i = 0; i < cases.length; i++)
            System.out.println(m.format(cases[i]));
        Date when = new Date(1234567890123L);
        Object[] mixed = {new Double(1234.5678), when, "text", null, new Long(-5), new Double(0.256)};
        String[] patterns = {
            "{0} {1} {2} {3} {4} {5} {9}",
            "{0,number} {0,number,integer} {0,number,currency} {5,number,percent} {0,number,#.#}",
            "{1,date} {1,date,short} {1,date,long} {1,time} {1,time,short} {1,date,yyyy-MM-dd}",
            "It''s '{0}' and '{'{2}'}'",
        };
        for (int i = 0; i < patterns.length; i++) {
            MessageFormat f = new MessageFormat(patterns[i]);
            System.out.println(f.format(mixed) + " | " + f.toPattern());
        }
        MessageFormat ja = new MessageFormat("{0,number,currency} {1,date,long} {1,time}");
        ja.setLocale(Locale.JAPAN);
        ja.applyPattern("{0,number,currency} {1,date,long} {1,time}");
        String jaText = ja.format(new Object[] {new Integer(1500), when});
        StringBuffer visible = new StringBuffer();
        for (int i = 0; i < jaText.length(); i++) {
            char c = jaText.charAt(i);
            if (c > 0x7e)
                visible.append("<").append(Integer.toHexString(c)).append(">");
            else
                visible.append(c);
        }
        System.out.println("ja " + visible);
        System.out.println("static " + MessageFormat.format("{1}-{0}", new Object[] {"a", "b"}));
        String[] bad = {"{0", "{x}", "{0,nonsense}", "{-1}"};
        for (int i = 0; i < bad.length; i++) {
            try {
                new MessageFormat(bad[i]);
                System.out.println("accepted " + bad[i]);
            } catch (IllegalArgumentException e) {
                System.out.println("bad " + e.getClass().getName());
            }
        }
        MessageFormat p = new MessageFormat("{0} is {1,number} years old, {2}");
        Object[] parsed = p.parse("Ann is 42 years old, maybe");
        System.out.println("parsed " + parsed[0] + " " + parsed[1].getClass().getName() + " " + parsed[1]
                + " " + parsed[2]);
        try {
            p.parse("Ann was 42");
        } catch (ParseException e) {
            System.out.println("parse " + e.getClass().getName() + " " + e.getErrorOffset());
        }
    }
}

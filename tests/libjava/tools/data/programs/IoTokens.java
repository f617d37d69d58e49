import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.FileReader;
import java.io.FileWriter;
import java.io.IOException;
import java.io.StreamTokenizer;
import java.io.StringReader;

/**
 * StreamTokenizer over texts and a file of the folder given as the argument: its default syntax,
 * numbers, quotes and their escapes, the kinds of comment, significant line ends, lower case,
 * pushing back, syntax tables changed and reset, and how it prints a token.
 */
public class IoTokens {
    static String visible(String s) {
        if (s == null)
            return "null";
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("\\u").append(Integer.toHexString(c));
            else
                sb.append(c);
        }
        return sb.toString();
    }

    static String tokens(StreamTokenizer t) throws IOException {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < 200; i++) {
            int type = t.nextToken();
            switch (type) {
            case StreamTokenizer.TT_EOF:
                return sb.append(" EOF@").append(t.lineno()).toString();
            case StreamTokenizer.TT_EOL:
                sb.append(" EOL");
                break;
            case StreamTokenizer.TT_NUMBER:
                sb.append(" n:").append(t.nval);
                break;
            case StreamTokenizer.TT_WORD:
                sb.append(" w:").append(visible(t.sval));
                break;
            default:
                sb.append(" ").append(visible(String.valueOf((char) type)));
                if (t.sval != null)
                    sb.append(":").append(visible(t.sval));
                break;
            }
            sb.append('@').append(t.lineno());
        }
        return sb.append(" ...").toString();
    }

    static StreamTokenizer of(String text) {
        return new StreamTokenizer(new StringReader(text));
    }

    static void show(String label, String text) throws IOException {
        System.out.println(label + ":" + tokens(of(text)));
    }

    public static void main(String[] args) throws IOException {
        show("words", "Hello, world! x1 y_2 caf\u00e9 \u65e5\u672c z\u0100q A-b");
        show("numbers", "1 -2 3.25 .5 -.5 - -x 1.2.3 007 12ab 1e5 .. 3-4 99999999999999999999");
        show("quotes", "'one' \"two words\" 'it''s' \"a\\tb\\nc\\\\d\\\"e\" '\\101\\60\\7x\\400'");
        show("open quote", "\"runs to the line end\nnext 'and\rthe end");
        show("escapes", "'\\a\\b\\f\\r\\v\\q\\'");
        show("comments", "a / b // c\nd /* e */ f\n/ g");
        show("lines", "a\nb\r\nc\rd\n\ne");
        show("controls", "a\u0000b\u001fc\u007fd");

        StreamTokenizer eol = of("a b\nc\r\nd\r\re\n");
        eol.eolIsSignificant(true);
        System.out.println("significant lines:" + tokens(eol));

        StreamTokenizer slashes = of("a // line\nb /* block\nstill */ c /not/ d/*x*/e /* open");
        slashes.slashSlashComments(true);
        slashes.slashStarComments(true);
        System.out.println("slash comments:" + tokens(slashes));
        StreamTokenizer slashNotComment = of("a // b\nc /* d */ e / f");
        slashNotComment.ordinaryChar('/');
        slashNotComment.slashStarComments(true);
        System.out.println("slash star only:" + tokens(slashNotComment));
        StreamTokenizer starLines = of("a /*\r\n\n\r*/ b");
        starLines.slashStarComments(true);
        System.out.println("comment lines:" + tokens(starLines));

        StreamTokenizer lower = of("MiXeD Case 'Quoted KEPT'");
        lower.lowerCaseMode(true);
        System.out.println("lower case:" + tokens(lower));

        StreamTokenizer table = of("key=value; list: a,b , c #comment\n  12.5% [x]");
        table.resetSyntax();
        table.wordChars('a', 'z');
        table.wordChars('0', '9');
        table.whitespaceChars(' ', ' ');
        table.whitespaceChars('\n', '\n');
        table.commentChar('#');
        table.quoteChar('[');
        System.out.println("own table:" + tokens(table));
        StreamTokenizer numbered = of("a1.5 2x -3");
        numbered.wordChars('0', '9');
        System.out.println("digits in words:" + tokens(numbered));
        StreamTokenizer noNumbers = of("1.5 -2 x");
        noNumbers.ordinaryChars('0', '9');
        noNumbers.ordinaryChar('.');
        noNumbers.ordinaryChar('-');
        System.out.println("no numbers:" + tokens(noNumbers));
        StreamTokenizer wide = of("a\u0100b \u3042 x");
        wide.ordinaryChars(0, 0xffff);
        wide.whitespaceChars(0x3042, 0x3042);
        System.out.println("beyond the table:" + tokens(wide));
        StreamTokenizer ranges = of("abc xyz");
        ranges.ordinaryChars('x', 'z');
        ranges.wordChars(-5, 'a');
        ranges.whitespaceChars('c', 300);
        System.out.println("ranges:" + tokens(ranges));

        StreamTokenizer back = of("one 2 'three'");
        back.pushBack();
        System.out.println("push back first: " + back.nextToken() + " " + back.sval + " " + back);
        back.pushBack();
        back.pushBack();
        StringBuffer again = new StringBuffer();
        again.append(back.nextToken()).append(' ').append(back.nextToken()).append(' ');
        back.pushBack();
        again.append(back.nextToken()).append(' ').append(back.nval);
        System.out.println("push back: " + again);

        StreamTokenizer printed = of("word 4.5 'q' \"dq\" + \n");
        StringBuffer forms = new StringBuffer(printed.toString());
        while (printed.nextToken() != StreamTokenizer.TT_EOF)
            forms.append(" | ").append(printed);
        forms.append(" | ").append(printed);
        System.out.println("printed: " + forms);
        StreamTokenizer printedEol = of("x\n");
        printedEol.eolIsSignificant(true);
        printedEol.nextToken();
        printedEol.nextToken();
        printedEol.ordinaryChar('x');
        System.out.println("printed eol: " + printedEol);

        StreamTokenizer bytes = new StreamTokenizer(
                new ByteArrayInputStream("b\u00e9 12 \u00ffz".getBytes("ISO8859_1")));
        System.out.println("from bytes:" + tokens(bytes));

        File file = new File(args[0], "tokens.txt");
        FileWriter w = new FileWriter(file);
        StringBuffer many = new StringBuffer();
        for (int i = 0; i < 3000; i++)
            many.append("/ comment line ").append(i).append('\n');
        w.write("# settings\nwidth = 240\nheight = 320\nname = 'Brim lark'\n" + many + "end\n");
        w.close();
        FileReader r = new FileReader(file);
        StreamTokenizer t = new StreamTokenizer(r);
        t.commentChar('#');
        System.out.println("file:" + tokens(t));
        r.close();
        file.delete();
        try {
            new StreamTokenizer((java.io.Reader) null);
        } catch (NullPointerException e) {
            System.out.println("null reader: " + e.getClass().getName());
        }
    }
}

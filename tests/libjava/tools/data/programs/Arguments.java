// The chars of each argument as the shell gave it in UTF-8: letters beyond 0xFFFF arrive as two
// surrogates, and a byte that is no UTF-8 as U+FFFD.
public class Arguments {
    public static void main(String[] args) {
        for (int i = 0; i < args.length; i++) {
            StringBuffer chars = new StringBuffer();
            for (int j = 0; j < args[i].length(); j++)
                chars.append(' ').append(Integer.toHexString(args[i].charAt(j)));
            System.out.println(i + ":" + chars + " hash " + args[i].hashCode());
        }
    }
}

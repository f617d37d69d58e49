package sun.security;

import java.util.StringTokenizer;

/**
 * The action lists of permissions, such as "read,write": names in any case, separated by commas,
 * each standing for one bit of a mask. A permission gives its action names and their bits as two
 * arrays of the same length, in the order in which it lists them.
 */
public final class PermissionActions {
    private PermissionActions() {
    }

    /** The mask of the named actions; none, or a name not among names, is refused. */
    public static int parse(String actions, String[] names, int[] bits)
            throws IllegalArgumentException {
        if (actions == null)
            throw new IllegalArgumentException("invalid actions mask");
        int mask = 0;
        StringTokenizer st = new StringTokenizer(actions, ",");
        while (st.hasMoreTokens())
            mask |= bitOf(st.nextToken().trim().toLowerCase(), names, bits, actions);
        if (mask == 0)
            throw new IllegalArgumentException("invalid actions mask");
        return mask;
    }

    private static int bitOf(String action, String[] names, int[] bits, String actions) {
        for (int i = 0; i < names.length; i++) {
            if (names[i].equals(action))
                return bits[i];
        }
        throw new IllegalArgumentException("invalid permission: " + actions);
    }

    /** The names of the actions in mask, in their order, separated by commas. */
    public static String format(int mask, String[] names, int[] bits) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < names.length; i++) {
            if ((mask & bits[i]) != 0) {
                if (sb.length() > 0)
                    sb.append(',');
                sb.append(names[i]);
            }
        }
        return sb.toString();
    }
}

package java.net;

import java.security.Permission;
import sun.security.PermissionActions;

/**
 * The right to connect to, listen on, accept from or resolve hosts: "host[:ports]", where the
 * host is a name, an address, "*" for every host or "*.domain" for the names in a domain, and the
 * ports one port, "low-high", "low-", "-high" or "*". Names are compared as written: no name is
 * looked up to decide.
 */
public final class SocketPermission extends Permission {
    private static final long serialVersionUID = -7204263841984476862L;

    private static final int CONNECT = 0x1;
    private static final int LISTEN = 0x2;
    private static final int ACCEPT = 0x4;
    private static final int RESOLVE = 0x8;
    /** The actions in the order getActions lists them, and their bits. */
    private static final String[] ACTION_NAMES = {"connect", "listen", "accept", "resolve"};
    private static final int[] ACTION_BITS = {CONNECT, LISTEN, ACCEPT, RESOLVE};
    private static final int HIGHEST_PORT = 65535;

    private String actions;
    private transient int mask;
    private transient String host;
    private transient boolean wildcard;
    private transient int lowPort;
    private transient int highPort;

    public SocketPermission(String host, String action) {
        super(host == null || host.length() == 0 ? "localhost" : host);
        mask = parse(action);
        parseHost(getName());
    }

    private static int parse(String actions) {
        // Reaching a host needs its address.
        return PermissionActions.parse(actions, ACTION_NAMES, ACTION_BITS) | RESOLVE;
    }

    private void parseHost(String name) {
        String ports = null;
        // An IPv6 address is in brackets, its colons its own.
        int close = name.startsWith("[") ? name.indexOf(']') : -1;
        int colon = close >= 0 ? name.indexOf(':', close) : name.indexOf(':');
        if (colon >= 0 && (close >= 0 || colon == name.lastIndexOf(':'))) {
            ports = name.substring(colon + 1);
            name = name.substring(0, colon);
        }
        host = name.toLowerCase();
        if (host.startsWith("*")) {
            if (host.length() > 1 && !host.startsWith("*."))
                throw new IllegalArgumentException("invalid host wildcard specification");
            wildcard = true;
            host = host.substring(1);
        }
        lowPort = 0;
        highPort = HIGHEST_PORT;
        if (ports == null || ports.length() == 0 || ports.equals("*"))
            return;
        try {
            int dash = ports.indexOf('-');
            if (dash < 0) {
                lowPort = highPort = Integer.parseInt(ports);
            } else {
                String low = ports.substring(0, dash);
                String high = ports.substring(dash + 1);
                lowPort = low.length() == 0 ? 0 : Integer.parseInt(low);
                highPort = high.length() == 0 ? HIGHEST_PORT : Integer.parseInt(high);
            }
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("invalid port range: " + ports);
        }
        if (lowPort < 0 || highPort > HIGHEST_PORT || lowPort > highPort)
            throw new IllegalArgumentException("invalid port range: " + ports);
    }

    public boolean implies(Permission p) {
        if (!(p instanceof SocketPermission))
            return false;
        SocketPermission that = (SocketPermission) p;
        if ((mask & that.mask) != that.mask)
            return false;
        // Resolving a name needs no port.
        if ((that.mask & ~RESOLVE) != 0
                && (that.lowPort < lowPort || that.highPort > highPort))
            return false;
        if (wildcard) {
            if (host.length() == 0)
                return true;
            return that.host.endsWith(host);
        }
        return !that.wildcard && host.equals(that.host);
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof SocketPermission))
            return false;
        SocketPermission that = (SocketPermission) obj;
        return mask == that.mask && wildcard == that.wildcard && host.equals(that.host)
                && lowPort == that.lowPort && highPort == that.highPort;
    }

    public int hashCode() {
        return host.hashCode();
    }

    public String getActions() {
        if (actions == null)
            actions = PermissionActions.format(mask, ACTION_NAMES, ACTION_BITS);
        return actions;
    }

    // The form holds the name and the actions; the rest comes from them again.
    private synchronized void writeObject(java.io.ObjectOutputStream out)
            throws java.io.IOException {
        getActions();
        out.defaultWriteObject();
    }

    private synchronized void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (getName() == null)
            throw new java.io.InvalidObjectException("no host");
        try {
            mask = parse(actions);
            parseHost(getName());
        } catch (IllegalArgumentException e) {
            throw new java.io.InvalidObjectException(e.getMessage());
        }
        actions = null;
    }
}

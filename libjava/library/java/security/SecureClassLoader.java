package java.security;

import java.util.Hashtable;

/**
 * A class loader that gives the classes it defines the protection domain of their code source,
 * with the permissions that the policy grants that source. One domain serves every class of a
 * source.
 */
public class SecureClassLoader extends ClassLoader {
    private final Hashtable domains = new Hashtable(11);

    protected SecureClassLoader(ClassLoader parent) {
        super(parent);
    }

    protected SecureClassLoader() {
        super();
    }

    protected final Class defineClass(String name, byte[] b, int off, int len, CodeSource cs) {
        if (cs == null)
            return defineClass(name, b, off, len);
        return defineClass(name, b, off, len, domainOf(cs));
    }

    /** What the installed policy grants code from the source. */
    protected PermissionCollection getPermissions(final CodeSource codesource) {
        return (PermissionCollection) AccessController.doPrivileged(new PrivilegedAction() {
            public Object run() {
                return Policy.installed().getPermissions(codesource);
            }
        });
    }

    private ProtectionDomain domainOf(CodeSource cs) {
        synchronized (domains) {
            ProtectionDomain pd = (ProtectionDomain) domains.get(cs);
            if (pd == null) {
                pd = new ProtectionDomain(cs, getPermissions(cs));
                domains.put(cs, pd);
            }
            return pd;
        }
    }
}

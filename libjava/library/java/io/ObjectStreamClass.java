package java.io;

import java.util.Hashtable;

/**
 * The description of a class that object streams write and read: its name, its version number
 * (serialVersionUID), its kind and its serializable fields. The version number is the class's
 * declared serialVersionUID, or else the first eight bytes of the SHA-1 hash of the class's
 * published shape, as the stream format defines it, so that any implementation computes the same.
 */
public class ObjectStreamClass implements Serializable {
    private static final long serialVersionUID = -6120832682080437368L;

    /** Modifier bits, as the hash takes them. */
    private static final int PUBLIC = 0x0001;
    private static final int PRIVATE = 0x0002;
    private static final int PROTECTED = 0x0004;
    private static final int STATIC = 0x0008;
    private static final int FINAL = 0x0010;
    private static final int TRANSIENT = 0x0080;
    private static final int INTERFACE = 0x0200;
    private static final int ABSTRACT = 0x0400;
    private static final int CLASS_MODIFIERS = PUBLIC | FINAL | INTERFACE | ABSTRACT;
    private static final int FIELD_MODIFIERS = 0x00DF;
    private static final int METHOD_MODIFIERS = 0x0D3F;
    private static final String STATIC_INITIALIZER = "<clinit> ()V";
    private static final String CONSTRUCTOR = "<init>";
    private static final int HASH_BYTES_USED = 8;

    private static final Hashtable localDescs = new Hashtable();
    private static final ObjectStreamField[] NO_FIELDS = new ObjectStreamField[0];

    private String name;
    private long suid;
    private Class cl;
    private boolean serializable;
    private boolean externalizable;
    private boolean hasWriteObject;
    /** Whether a stream's externalizable data comes in blocks (protocol 2). */
    private boolean blockExternalData;
    private ObjectStreamField[] fields = NO_FIELDS;
    private ObjectStreamClass superDesc;
    /** For a description read from a stream: the local class's, and how the fields map. */
    private ObjectStreamClass localDesc;
    private int[] fieldSequence;

    ObjectStreamClass() {
    }

    /** The description of a serializable or externalizable class; null for any other class. */
    public static ObjectStreamClass lookup(Class cl) {
        ObjectStreamClass desc = lookupAny(cl);
        return desc.serializable || desc.externalizable ? desc : null;
    }

    /** The description of any class, as a Class object in the stream needs one. */
    static ObjectStreamClass lookupAny(Class cl) {
        synchronized (localDescs) {
            ObjectStreamClass desc = (ObjectStreamClass) localDescs.get(cl);
            if (desc == null) {
                desc = new ObjectStreamClass(cl);
                localDescs.put(cl, desc);
            }
            return desc;
        }
    }

    private ObjectStreamClass(Class cl) {
        this.cl = cl;
        name = cl.getName();
        externalizable = Externalizable.class.isAssignableFrom(cl) && !cl.isInterface();
        serializable = !externalizable && (cl.isArray() || Serializable.class.isAssignableFrom(cl));
        if (!serializable && !externalizable)
            return;
        blockExternalData = true;
        hasWriteObject = serializable && hasWriteObject(cl);
        if (serializable && !cl.isArray())
            fields = sortedFields(getFields0(cl));
        Class superclass = cl.getSuperclass();
        if (serializable && superclass != null && !cl.isArray())
            superDesc = lookup(superclass);
        try {
            // The declared value lives in the static area, filled when the class is initialised.
            Class.forName(name, true, cl.getClassLoader());
        } catch (Throwable e) {
            // Not initialisable: its declared value cannot be read, the computed one serves.
        }
        suid = getSerialVersionUID(cl);
        if (suid == 0)
            suid = computeSerialVersionUID(cl);
    }

    public String getName() {
        return name;
    }

    public long getSerialVersionUID() {
        return suid;
    }

    /** The local class described, or null when a stream's class is not known here. */
    public Class forClass() {
        return cl;
    }

    public String toString() {
        return name + ": static final long serialVersionUID = " + suid + "L;";
    }

    // ------------------------------------------------------------------------------------------
    // What the streams read

    boolean isSerializable() {
        return serializable;
    }

    boolean isExternalizable() {
        return externalizable;
    }

    boolean hasWriteObject() {
        return hasWriteObject;
    }

    boolean blockExternalData() {
        return blockExternalData;
    }

    ObjectStreamField[] fields() {
        return fields;
    }

    ObjectStreamClass superDesc() {
        return superDesc;
    }

    /** The stream's flag byte. */
    byte flags() {
        int flags = 0;
        if (externalizable) {
            flags |= ObjectStreamConstants.SC_EXTERNALIZABLE;
            if (blockExternalData)
                flags |= ObjectStreamConstants.SC_BLOCK_DATA;
        } else if (serializable) {
            flags |= ObjectStreamConstants.SC_SERIALIZABLE;
        }
        if (hasWriteObject)
            flags |= ObjectStreamConstants.SC_WRITE_METHOD;
        return (byte) flags;
    }

    /** The pairs of type character and local index that the field natives take. */
    int[] fieldSequence() {
        if (fieldSequence == null) {
            int[] sequence = new int[2 * fields.length];
            for (int i = 0; i < fields.length; i++) {
                sequence[2 * i] = fields[i].type;
                sequence[2 * i + 1] = fields[i].offset;
            }
            fieldSequence = sequence;
        }
        return fieldSequence;
    }

    ObjectStreamClass localDesc() {
        return localDesc;
    }

    // ------------------------------------------------------------------------------------------
    // Descriptions read from a stream

    /** A description as a stream gives it, before its class is known. */
    static ObjectStreamClass fromStream(String name, long suid, byte flags,
            ObjectStreamField[] fields) throws InvalidClassException {
        ObjectStreamClass desc = new ObjectStreamClass();
        desc.name = name;
        desc.suid = suid;
        desc.externalizable = (flags & ObjectStreamConstants.SC_EXTERNALIZABLE) != 0;
        desc.serializable = (flags & ObjectStreamConstants.SC_SERIALIZABLE) != 0;
        if (desc.externalizable && desc.serializable)
            throw new InvalidClassException(name, "serializable and externalizable flags conflict");
        desc.hasWriteObject = (flags & ObjectStreamConstants.SC_WRITE_METHOD) != 0;
        desc.blockExternalData = (flags & ObjectStreamConstants.SC_BLOCK_DATA) != 0;
        desc.fields = fields;
        return desc;
    }

    /**
     * Binds a stream's description to the local class: the versions and kinds must agree, and
     * each stream field of a local field's name must have its type; the others are read and
     * dropped.
     */
    void bind(Class local, ObjectStreamClass streamSuper) throws InvalidClassException {
        superDesc = streamSuper;
        if (local == null)
            return;
        ObjectStreamClass mine = lookupAny(local);
        if (!mine.serializable && !mine.externalizable) {
            // Only a Class object's description names such a class.
            if (serializable || externalizable)
                throw new InvalidClassException(name, "class invalid for deserialization");
            cl = local;
            localDesc = mine;
            return;
        }
        if (mine.suid != suid && !local.isArray())
            throw new InvalidClassException(name,
                    "local class incompatible: stream classdesc serialVersionUID = " + suid
                            + ", local class serialVersionUID = " + mine.suid);
        if (mine.externalizable != externalizable || mine.serializable != serializable)
            throw new InvalidClassException(name, externalizable
                    ? "Serializable is incompatible with Externalizable"
                    : "Externalizable is incompatible with Serializable");
        for (int i = 0; i < fields.length; i++) {
            ObjectStreamField f = fields[i];
            for (int j = 0; j < mine.fields.length; j++) {
                ObjectStreamField lf = mine.fields[j];
                if (!lf.name.equals(f.name))
                    continue;
                if ((f.isPrimitive() || lf.isPrimitive()) && f.type != lf.type)
                    throw new InvalidClassException(name, "incompatible types for field " + f.name);
                f.offset = lf.offset;
            }
        }
        cl = local;
        localDesc = mine;
    }

    // ------------------------------------------------------------------------------------------
    // The computed version number

    private static long computeSerialVersionUID(Class cl) {
        try {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            DataOutputStream out = new DataOutputStream(bytes);
            out.writeUTF(cl.getName());
            String[] methods = getMethodSignatures(cl);
            int classMods = getClassAccess(cl) & CLASS_MODIFIERS;
            if ((classMods & INTERFACE) != 0)
                classMods = hasDeclaredMethods(methods) ? classMods | ABSTRACT
                                                     : classMods & ~ABSTRACT;
            out.writeInt(classMods);
            if (!cl.isArray()) {
                Class[] interfaces = cl.getInterfaces();
                String[] names = new String[interfaces.length];
                for (int i = 0; i < interfaces.length; i++)
                    names[i] = interfaces[i].getName();
                sort(names);
                for (int i = 0; i < names.length; i++)
                    out.writeUTF(names[i]);
            }
            String[] fieldSigs = getFieldSignatures(cl);
            sort(fieldSigs);
            for (int i = 0; i < fieldSigs.length; i++) {
                int mods = getFieldAccess(cl, fieldSigs[i]) & FIELD_MODIFIERS;
                if ((mods & PRIVATE) == 0 || (mods & (STATIC | TRANSIENT)) == 0) {
                    int space = fieldSigs[i].indexOf(' ');
                    out.writeUTF(fieldSigs[i].substring(0, space));
                    out.writeInt(mods);
                    out.writeUTF(fieldSigs[i].substring(space + 1));
                }
            }
            sort(methods);
            for (int i = 0; i < methods.length; i++) {
                if (methods[i].equals(STATIC_INITIALIZER)) {
                    out.writeUTF("<clinit>");
                    out.writeInt(STATIC);
                    out.writeUTF("()V");
                }
            }
            writeMethods(out, cl, methods, true);
            writeMethods(out, cl, methods, false);
            out.flush();
            byte[] hash =
                    java.security.MessageDigest.getInstance("SHA").digest(bytes.toByteArray());
            long value = 0;
            for (int i = Math.min(hash.length, HASH_BYTES_USED) - 1; i >= 0; i--)
                value = (value << 8) | (hash[i] & 0xFF);
            return value;
        } catch (IOException e) {
            throw new InternalError();
        } catch (java.security.NoSuchAlgorithmException e) {
            throw new InternalError();
        }
    }

    // The non-private constructors or methods, in the order of their signatures: name first,
    // then descriptor, as sorting "name descriptor" gives since no name holds a space.
    private static void writeMethods(DataOutputStream out, Class cl, String[] sorted,
            boolean constructors) throws IOException {
        for (int i = 0; i < sorted.length; i++) {
            String sig = sorted[i];
            int space = sig.indexOf(' ');
            String name = sig.substring(0, space);
            if (name.equals("<clinit>") || name.equals(CONSTRUCTOR) != constructors)
                continue;
            int mods = getMethodAccess(cl, sig) & METHOD_MODIFIERS;
            if ((mods & PRIVATE) != 0)
                continue;
            out.writeUTF(name);
            out.writeInt(mods);
            out.writeUTF(sig.substring(space + 1).replace('/', '.'));
        }
    }

    private static boolean hasDeclaredMethods(String[] methods) {
        for (int i = 0; i < methods.length; i++) {
            if (!methods[i].startsWith("<"))
                return true;
        }
        return false;
    }

    // The natives give each type string interned, so that a stream writes one descriptor once
    // and refers back to it, as streams compare them by identity.
    private static ObjectStreamField[] sortedFields(ObjectStreamField[] fields) {
        for (int i = 1; i < fields.length; i++) {
            ObjectStreamField f = fields[i];
            int j = i;
            for (; j > 0 && f.comesBefore(fields[j - 1]); j--)
                fields[j] = fields[j - 1];
            fields[j] = f;
        }
        return fields;
    }

    private static void sort(String[] a) {
        for (int i = 1; i < a.length; i++) {
            String s = a[i];
            int j = i;
            for (; j > 0 && s.compareTo(a[j - 1]) < 0; j--)
                a[j] = a[j - 1];
            a[j] = s;
        }
    }

    // ------------------------------------------------------------------------------------------
    // Natives

    private static native long getSerialVersionUID(Class cl);

    private static native boolean hasWriteObject(Class cl);

    private static native int getClassAccess(Class cl);

    private static native String[] getFieldSignatures(Class cl);

    private static native String[] getMethodSignatures(Class cl);

    private static native int getFieldAccess(Class cl, String signature);

    private static native int getMethodAccess(Class cl, String signature);

    private native ObjectStreamField[] getFields0(Class cl);
}

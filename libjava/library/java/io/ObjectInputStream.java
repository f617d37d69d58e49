package java.io;

import java.util.Vector;

/**
 * Reads what an ObjectOutputStream wrote: primitive values from block-data records and graphs
 * of objects, each made without running its serializable classes' constructors and filled from
 * the stream. A stream is outside input: every count, handle, type code and field is checked
 * before it is used.
 */
public class ObjectInputStream extends InputStream implements ObjectInput {
    private static final int NO_BYTE = -2;
    /** Handles of objects not yet made, and of classes that could not be found. */
    private static final Object UNUSABLE = new Object();

    private final InputStream in;
    private int peeked = NO_BYTE;
    private boolean blockMode;
    /** Bytes left in the current block-data record; 0 when between records. */
    private int blockRemaining;
    /** Whether the current readObject's class wrote no data of its own, so that none is read. */
    private boolean dataEnded;
    private final Vector handles = new Vector();
    private boolean resolveEnabled;
    private int depth;
    private Object curObj;
    private ObjectStreamClass curDesc;
    private Vector validations;

    public ObjectInputStream(InputStream in) throws IOException, StreamCorruptedException {
        this.in = in;
        readStreamHeader();
        blockMode = true;
    }

    protected void readStreamHeader() throws IOException, StreamCorruptedException {
        short magic = readShort();
        short version = readShort();
        if (magic != ObjectStreamConstants.STREAM_MAGIC
                || version != ObjectStreamConstants.STREAM_VERSION)
            throw new StreamCorruptedException(
                    "invalid stream header: " + hex4(magic) + hex4(version));
    }

    /** Reads the next object of the stream, with every object it refers to. */
    public final Object readObject()
            throws OptionalDataException, ClassNotFoundException, IOException {
        depth++;
        try {
            Object obj = readObject0();
            if (depth == 1)
                runValidations();
            return obj;
        } finally {
            depth--;
            if (depth == 0) {
                validations = null;
            }
        }
    }

    /** Reads the fields of the object whose readObject calls this. */
    public final void defaultReadObject() throws IOException, ClassNotFoundException,
            NotActiveException {
        if (curObj == null)
            throw new NotActiveException("not in call to readObject");
        boolean oldMode = setBlockDataMode(false);
        readFields(curObj, curDesc);
        setBlockDataMode(oldMode);
    }

    /** Runs obj's check once the whole graph is read, the higher priorities first. */
    public synchronized void registerValidation(ObjectInputValidation obj, int prio)
            throws NotActiveException, InvalidObjectException {
        if (depth == 0)
            throw new NotActiveException("stream inactive");
        if (obj == null)
            throw new InvalidObjectException("null callback");
        if (validations == null)
            validations = new Vector();
        int at = 0;
        while (at < validations.size() && ((Validation) validations.elementAt(at)).priority >= prio)
            at++;
        validations.insertElementAt(new Validation(obj, prio), at);
    }

    protected Class resolveClass(ObjectStreamClass v) throws IOException, ClassNotFoundException {
        return loadClass0(null, v.getName());
    }

    protected Object resolveObject(Object obj) throws IOException {
        return obj;
    }

    /** Only a stream of the library's own, trusted classes may replace objects. */
    protected final boolean enableResolveObject(boolean enable) throws SecurityException {
        if (enable && getClass().getClassLoader() != null)
            throw new SecurityException("not allowed to resolve objects");
        boolean was = resolveEnabled;
        resolveEnabled = enable;
        return was;
    }

    // ------------------------------------------------------------------------------------------
    // Objects

    private Object readObject0() throws IOException, ClassNotFoundException {
        boolean oldMode = blockMode;
        if (oldMode) {
            if (blockRemaining > 0)
                throw new OptionalDataException(blockRemaining);
            if (dataEnded)
                throw new OptionalDataException(true);
            setBlockDataMode(false);
        }
        try {
            int tc;
            while ((tc = peekRaw()) == ObjectStreamConstants.TC_RESET) {
                readRaw();
                if (depth > 1)
                    throw new StreamCorruptedException(
                            "unexpected reset; recursion depth: " + (depth - 1));
                handles.removeAllElements();
            }
            switch (tc) {
            case ObjectStreamConstants.TC_NULL:
                readRaw();
                return null;
            case ObjectStreamConstants.TC_REFERENCE:
                return readHandle();
            case ObjectStreamConstants.TC_CLASS: {
                readRaw();
                ObjectStreamClass desc = readClassDesc();
                Class cl = desc == null ? null : desc.forClass();
                if (cl == null)
                    throw new ClassNotFoundException(desc == null ? "null" : desc.getName());
                handles.addElement(cl);
                return cl;
            }
            case ObjectStreamConstants.TC_CLASSDESC:
                return readClassDesc();
            case ObjectStreamConstants.TC_STRING:
            case ObjectStreamConstants.TC_LONGSTRING:
                return resolve(readString());
            case ObjectStreamConstants.TC_ARRAY:
                return resolve(readArray());
            case ObjectStreamConstants.TC_OBJECT:
                return resolve(readOrdinaryObject());
            case ObjectStreamConstants.TC_EXCEPTION: {
                readRaw();
                handles.removeAllElements();
                Object thrown = readObject0();
                handles.removeAllElements();
                throw new WriteAbortedException("writing aborted",
                        thrown instanceof Exception ? (Exception) thrown : null);
            }
            case ObjectStreamConstants.TC_BLOCKDATA:
            case ObjectStreamConstants.TC_BLOCKDATALONG:
                if (oldMode) {
                    setBlockDataMode(true);
                    startBlock();
                    throw new OptionalDataException(blockRemaining);
                }
                throw new StreamCorruptedException("unexpected block data");
            case ObjectStreamConstants.TC_ENDBLOCKDATA:
                if (oldMode)
                    throw new OptionalDataException(true);
                throw new StreamCorruptedException("unexpected end of block data");
            default:
                throw new StreamCorruptedException("invalid type code: " + hex2(tc));
            }
        } finally {
            setBlockDataMode(oldMode);
        }
    }

    private Object resolve(Object obj) throws IOException {
        return resolveEnabled ? resolveObject(obj) : obj;
    }

    private Object readHandle() throws IOException {
        readRaw();
        int index = readInt() - ObjectStreamConstants.baseWireHandle;
        if (index < 0 || index >= handles.size())
            throw new StreamCorruptedException("invalid handle value: "
                    + hex8(index + ObjectStreamConstants.baseWireHandle));
        Object obj = handles.elementAt(index);
        if (obj == UNUSABLE)
            throw new InvalidObjectException("reference to an object not yet read");
        return obj;
    }

    private String readString() throws IOException {
        int tc = readRaw();
        long length = tc == ObjectStreamConstants.TC_STRING ? readUnsignedShort() : readLong();
        String s = readUtfBody(length);
        handles.addElement(s);
        return s;
    }

    /** A class description: new, a handle to one read before, or null. */
    private ObjectStreamClass readClassDesc() throws IOException, ClassNotFoundException {
        int tc = readRaw();
        if (tc == ObjectStreamConstants.TC_NULL)
            return null;
        if (tc == ObjectStreamConstants.TC_REFERENCE) {
            peeked = tc;
            Object obj = readHandle();
            if (!(obj instanceof ObjectStreamClass))
                throw new StreamCorruptedException("invalid class descriptor");
            return (ObjectStreamClass) obj;
        }
        if (tc != ObjectStreamConstants.TC_CLASSDESC)
            throw new StreamCorruptedException("invalid type code: " + hex2(tc));
        int handle = handles.size();
        handles.addElement(UNUSABLE);
        String name = readUTF();
        long suid = readLong();
        byte flags = readByte();
        int count = readShort();
        if (count < 0)
            throw new StreamCorruptedException("invalid field count: " + count);
        ObjectStreamField[] fields = new ObjectStreamField[count];
        for (int i = 0; i < count; i++) {
            char type = (char) readUnsignedByte();
            String fieldName = readUTF();
            String typeString = null;
            if (type == 'L' || type == '[')
                typeString = readTypeString();
            else if ("BCDFIJSZ".indexOf(type) < 0)
                throw new InvalidClassException(name, "invalid descriptor for field " + fieldName);
            fields[i] = new ObjectStreamField(fieldName, type, typeString);
        }
        ObjectStreamClass desc = ObjectStreamClass.fromStream(name, suid, flags, fields);
        handles.setElementAt(desc, handle);
        Class cl = resolveClass(desc);
        skipCustomData();
        ObjectStreamClass superDesc = readClassDesc();
        desc.bind(cl, superDesc);
        return desc;
    }

    private String readTypeString() throws IOException, ClassNotFoundException {
        int tc = peekRaw();
        Object obj;
        if (tc == ObjectStreamConstants.TC_STRING || tc == ObjectStreamConstants.TC_LONGSTRING)
            obj = readString();
        else if (tc == ObjectStreamConstants.TC_REFERENCE)
            obj = readHandle();
        else
            throw new StreamCorruptedException("invalid type code: " + hex2(tc));
        if (!(obj instanceof String))
            throw new StreamCorruptedException("invalid field type");
        return (String) obj;
    }

    private Object readArray() throws IOException, ClassNotFoundException {
        readRaw();
        ObjectStreamClass desc = readClassDesc();
        int length = readInt();
        Class cl = desc == null ? null : desc.forClass();
        if (cl == null || !cl.isArray())
            throw new InvalidClassException(desc == null ? null : desc.getName(),
                    "not an array class");
        Object array = allocateNewArray(cl, length);
        handles.addElement(array);
        Class component = cl.getComponentType();
        if (component == Integer.TYPE) {
            int[] a = (int[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readInt();
        } else if (component == Byte.TYPE) {
            readFully((byte[]) array, 0, length);
        } else if (component == Long.TYPE) {
            long[] a = (long[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readLong();
        } else if (component == Character.TYPE) {
            char[] a = (char[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readChar();
        } else if (component == Short.TYPE) {
            short[] a = (short[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readShort();
        } else if (component == Boolean.TYPE) {
            boolean[] a = (boolean[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readBoolean();
        } else if (component == Float.TYPE) {
            float[] a = (float[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readFloat();
        } else if (component == Double.TYPE) {
            double[] a = (double[]) array;
            for (int i = 0; i < length; i++)
                a[i] = readDouble();
        } else {
            Object[] a = (Object[]) array;
            for (int i = 0; i < length; i++) {
                Object element = readObject0();
                if (element != null && !component.isInstance(element))
                    throw new ClassCastException(element.getClass().getName());
                a[i] = element;
            }
        }
        return array;
    }

    private Object readOrdinaryObject() throws IOException, ClassNotFoundException {
        readRaw();
        ObjectStreamClass desc = readClassDesc();
        Class cl = desc == null ? null : desc.forClass();
        if (cl == null)
            throw new ClassNotFoundException(desc == null ? "null" : desc.getName());
        if (cl.isArray() || !(desc.isSerializable() || desc.isExternalizable()))
            throw new InvalidClassException(desc.getName(), "class invalid for deserialization");
        Object obj;
        try {
            obj = allocateNewObject(cl, desc.isExternalizable() ? cl : constructorClass(cl));
        } catch (InstantiationException e) {
            throw new InvalidClassException(cl.getName(), "no valid constructor");
        } catch (IllegalAccessException e) {
            throw new InvalidClassException(cl.getName(), "no valid constructor");
        }
        handles.addElement(obj);
        if (desc.isExternalizable())
            readExternalData((Externalizable) obj, desc);
        else
            readSerialData(obj, desc);
        return obj;
    }

    /** The first class up from cl that is not serializable, whose constructor makes the object. */
    private static Class constructorClass(Class cl) {
        while (cl != null && Serializable.class.isAssignableFrom(cl))
            cl = cl.getSuperclass();
        return cl;
    }

    private void readExternalData(Externalizable obj, ObjectStreamClass desc)
            throws IOException, ClassNotFoundException {
        Object oldObj = curObj;
        curObj = null;
        boolean blocks = desc.blockExternalData();
        try {
            if (blocks)
                setBlockDataMode(true);
            obj.readExternal(this);
            if (blocks)
                skipCustomData();
        } finally {
            curObj = oldObj;
        }
    }

    /**
     * Each class's data, from the topmost class down: a class the object has gets its fields,
     * through its own readObject when it has one; a class that only the stream has is read and
     * dropped.
     */
    private void readSerialData(Object obj, ObjectStreamClass desc)
            throws IOException, ClassNotFoundException {
        if (desc.superDesc() != null)
            readSerialData(obj, desc.superDesc());
        Class cl = desc.forClass();
        boolean custom = desc.hasWriteObject();
        if (cl == null || !cl.isInstance(obj) || !invokeReader(obj, desc, !custom))
            readFields(cl != null && cl.isInstance(obj) ? obj : null, desc);
        if (custom)
            skipCustomData();
    }

    /**
     * Runs the class's readObject, when it has one, in block mode. Without data of the writer's
     * own, the object's data ends at once: readObject then sees the end, not the next object.
     */
    private boolean invokeReader(Object obj, ObjectStreamClass desc, boolean noCustomData)
            throws IOException, ClassNotFoundException {
        Object oldObj = curObj;
        ObjectStreamClass oldDesc = curDesc;
        boolean oldEnded = dataEnded;
        boolean oldMode = setBlockDataMode(true);
        curObj = obj;
        curDesc = desc;
        dataEnded = noCustomData;
        try {
            return invokeObjectReader(obj, desc.forClass());
        } finally {
            curObj = oldObj;
            curDesc = oldDesc;
            dataEnded = oldEnded;
            if (noCustomData)
                setBlockDataMode(oldMode);
            else
                blockMode = oldMode;
        }
    }

    /** The fields of one class into obj, or read and dropped when obj is null. */
    private void readFields(Object obj, ObjectStreamClass desc)
            throws IOException, ClassNotFoundException {
        int[] sequence = desc.fieldSequence();
        if (sequence.length == 0)
            return;
        Class cl = desc.forClass();
        if (obj == null || cl == null) {
            dropFields(desc);
            return;
        }
        inputClassFields(obj, cl, sequence);
    }

    private void dropFields(ObjectStreamClass desc) throws IOException, ClassNotFoundException {
        ObjectStreamField[] fields = desc.fields();
        for (int i = 0; i < fields.length; i++) {
            switch (fields[i].type) {
            case 'B': case 'Z': readByte(); break;
            case 'C': case 'S': readShort(); break;
            case 'I': case 'F': readInt(); break;
            case 'J': case 'D': readLong(); break;
            default: readObject0(); break;
            }
        }
    }

    /** Skips what is left of an object's own data: records and objects up to its end marker. */
    private void skipCustomData() throws IOException, ClassNotFoundException {
        boolean oldMode = setBlockDataMode(true);
        try {
            while (true) {
                if (blockRemaining > 0) {
                    skipBlock();
                    continue;
                }
                int tc = peekRaw();
                if (isBlockHeader(tc)) {
                    startBlock();
                } else if (tc == ObjectStreamConstants.TC_ENDBLOCKDATA) {
                    readRaw();
                    return;
                } else {
                    setBlockDataMode(false);
                    readObject0();
                    setBlockDataMode(true);
                }
            }
        } finally {
            setBlockDataMode(oldMode);
        }
    }

    private void runValidations() throws InvalidObjectException {
        if (validations == null)
            return;
        Vector todo = validations;
        validations = null;
        for (int i = 0; i < todo.size(); i++)
            ((Validation) todo.elementAt(i)).callback.validateObject();
    }

    private static final class Validation {
        final ObjectInputValidation callback;
        final int priority;

        Validation(ObjectInputValidation callback, int priority) {
            this.callback = callback;
            this.priority = priority;
        }
    }

    // ------------------------------------------------------------------------------------------
    // Bytes and block data

    private boolean setBlockDataMode(boolean mode) throws StreamCorruptedException {
        if (blockMode == mode)
            return mode;
        if (!mode && blockRemaining > 0)
            throw new StreamCorruptedException("unread block data");
        blockMode = mode;
        return !mode;
    }

    private int peekRaw() throws IOException {
        if (peeked == NO_BYTE)
            peeked = in.read();
        if (peeked < 0)
            throw new EOFException();
        return peeked;
    }

    private int readRaw() throws IOException {
        int b = peeked == NO_BYTE ? in.read() : peeked;
        peeked = NO_BYTE;
        if (b < 0)
            throw new EOFException();
        return b;
    }

    /** Reads the header of the block-data record that comes next. */
    private void startBlock() throws IOException {
        int tc = readRaw();
        int length;
        if (tc == ObjectStreamConstants.TC_BLOCKDATA) {
            length = readHeaderByte();
        } else {
            length = (readHeaderByte() << 24) | (readHeaderByte() << 16) | (readHeaderByte() << 8)
                    | readHeaderByte();
            if (length < 0)
                throw new StreamCorruptedException("illegal block data header length: " + length);
        }
        blockRemaining = length;
    }

    private int readHeaderByte() throws IOException {
        int b = peeked == NO_BYTE ? in.read() : peeked;
        peeked = NO_BYTE;
        if (b < 0)
            throw new StreamCorruptedException("unexpected EOF in block data header");
        return b;
    }

    private static boolean isBlockHeader(int tc) {
        return tc == ObjectStreamConstants.TC_BLOCKDATA
                || tc == ObjectStreamConstants.TC_BLOCKDATALONG;
    }

    private void skipBlock() throws IOException {
        while (blockRemaining > 0) {
            readRaw();
            blockRemaining--;
        }
    }

    /**
     * The next byte of data: in block mode from the current record, or -1 where the records end
     * (at an object or an end marker); otherwise straight from the stream, -1 at its end.
     */
    private int readData() throws IOException {
        if (!blockMode) {
            int b = peeked == NO_BYTE ? in.read() : peeked;
            peeked = NO_BYTE;
            return b;
        }
        while (blockRemaining == 0) {
            if (dataEnded)
                return -1;
            int tc = peeked == NO_BYTE ? in.read() : peeked;
            peeked = tc;
            if (isBlockHeader(tc)) {
                startBlock();
            } else {
                return -1;
            }
        }
        blockRemaining--;
        int b = peeked == NO_BYTE ? in.read() : peeked;
        peeked = NO_BYTE;
        if (b < 0)
            throw new StreamCorruptedException("unexpected EOF in middle of data block");
        return b;
    }

    private int readDataFully() throws IOException {
        int b = readData();
        if (b < 0)
            throw new EOFException();
        return b;
    }

    public int read() throws IOException {
        return readData();
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int n = 0;
        while (n < len) {
            int c = readData();
            if (c < 0)
                break;
            b[off + n++] = (byte) c;
            if (blockMode && blockRemaining == 0)
                break;
        }
        return n == 0 ? -1 : n;
    }

    public int available() throws IOException {
        return blockMode ? blockRemaining : 0;
    }

    public void close() throws IOException {
        in.close();
    }

    public boolean readBoolean() throws IOException {
        return readDataFully() != 0;
    }

    public byte readByte() throws IOException {
        return (byte) readDataFully();
    }

    public int readUnsignedByte() throws IOException {
        return readDataFully();
    }

    public short readShort() throws IOException {
        return (short) readUnsignedShort();
    }

    public int readUnsignedShort() throws IOException {
        int hi = readDataFully();
        return (hi << 8) | readDataFully();
    }

    public char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public int readInt() throws IOException {
        int a = readDataFully();
        int b = readDataFully();
        int c = readDataFully();
        return (a << 24) | (b << 16) | (c << 8) | readDataFully();
    }

    public long readLong() throws IOException {
        long hi = readInt();
        return (hi << 32) | (readInt() & 0xFFFFFFFFL);
    }

    public float readFloat() throws IOException {
        return Float.intBitsToFloat(readInt());
    }

    public double readDouble() throws IOException {
        return Double.longBitsToDouble(readLong());
    }

    public void readFully(byte[] data) throws IOException {
        readFully(data, 0, data.length);
    }

    public void readFully(byte[] data, int offset, int size) throws IOException {
        if (offset < 0 || size < 0 || offset > data.length - size)
            throw new IndexOutOfBoundsException();
        for (int i = 0; i < size; i++)
            data[offset + i] = (byte) readDataFully();
    }

    public int skipBytes(int len) throws IOException {
        int n = 0;
        while (n < len && readData() >= 0)
            n++;
        return n;
    }

    /** @deprecated does not convert bytes to characters properly. */
    public String readLine() throws IOException {
        StringBuffer line = new StringBuffer();
        int c;
        while ((c = readData()) >= 0 && c != '\n') {
            if (c == '\r') {
                int next = readData();
                if (next >= 0 && next != '\n')
                    throw new IOException("bare carriage return");
                break;
            }
            line.append((char) c);
        }
        return c < 0 && line.length() == 0 ? null : line.toString();
    }

    public String readUTF() throws IOException {
        return readUtfBody(readUnsignedShort());
    }

    // Modified UTF-8 of `length` bytes; a malformed sequence is a UTFDataFormatException.
    private String readUtfBody(long length) throws IOException {
        if (length < 0)
            throw new StreamCorruptedException("invalid string length");
        StringBuffer s = new StringBuffer(length < 0x10000 ? (int) length : 0x10000);
        for (long i = 0; i < length; i++) {
            int a = readDataFully();
            if (a < 0x80) {
                s.append((char) a);
            } else if ((a & 0xE0) == 0xC0) {
                if (++i >= length)
                    throw new UTFDataFormatException();
                int b = readDataFully();
                if ((b & 0xC0) != 0x80)
                    throw new UTFDataFormatException();
                s.append((char) (((a & 0x1F) << 6) | (b & 0x3F)));
            } else if ((a & 0xF0) == 0xE0) {
                if ((i += 2) >= length)
                    throw new UTFDataFormatException();
                int b = readDataFully();
                int c = readDataFully();
                if ((b & 0xC0) != 0x80 || (c & 0xC0) != 0x80)
                    throw new UTFDataFormatException();
                s.append((char) (((a & 0x0F) << 12) | ((b & 0x3F) << 6) | (c & 0x3F)));
            } else {
                throw new UTFDataFormatException();
            }
        }
        return s.toString();
    }

    private static String hex2(int b) {
        String s = Integer.toHexString(b & 0xFF).toUpperCase();
        return s.length() < 2 ? "0" + s : s;
    }

    private static String hex4(short v) {
        return hex2(v >> 8) + hex2(v);
    }

    private static String hex8(int v) {
        return hex4((short) (v >>> 16)) + hex4((short) v);
    }

    // ------------------------------------------------------------------------------------------
    // Natives

    private native Class loadClass0(Class cl, String name) throws ClassNotFoundException;

    private static native Object allocateNewObject(Class aclass, Class initclass)
            throws InstantiationException, IllegalAccessException;

    private static native Object allocateNewArray(Class aclass, int length);

    private native void inputClassFields(Object o, Class cl, int[] sequence)
            throws InvalidClassException, StreamCorruptedException, ClassNotFoundException,
            IOException;

    private native boolean invokeObjectReader(Object o, Class aclass)
            throws InvalidClassException, StreamCorruptedException, ClassNotFoundException,
            IOException;
}

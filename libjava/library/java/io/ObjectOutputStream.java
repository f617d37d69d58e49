package java.io;

/**
 * Writes primitive values and graphs of objects in the object stream format. Each object is
 * written once and referred to by its handle after that, so that shared objects and cycles come
 * back as they were. Primitive data outside objects' fields goes in block-data records, which a
 * reader can skip.
 */
public class ObjectOutputStream extends OutputStream implements ObjectOutput {
    /** The largest block-data record written, as every writer cuts them. */
    private static final int MAX_BLOCK = 1024;
    private static final int SHORT_BLOCK_LIMIT = 0xFF;
    private static final int UTF_LIMIT = 0xFFFF;

    private final OutputStream out;
    private final byte[] buf = new byte[MAX_BLOCK];
    private int pos;
    private boolean blockMode;
    private final ObjectHandles handles = new ObjectHandles();
    private boolean replaceEnabled;
    /** How deep writeObject calls nest; 0 at the caller's level. */
    private int depth;
    /** The object and class whose writeObject runs now, for defaultWriteObject. */
    private Object curObj;
    private ObjectStreamClass curDesc;

    public ObjectOutputStream(OutputStream out) throws IOException {
        this.out = out;
        writeStreamHeader();
        setBlockDataMode(true);
    }

    protected void writeStreamHeader() throws IOException {
        writeShort(ObjectStreamConstants.STREAM_MAGIC);
        writeShort(ObjectStreamConstants.STREAM_VERSION);
    }

    /** Writes an object, the objects it refers to and their classes, each once a stream. */
    public final void writeObject(Object obj) throws IOException {
        depth++;
        try {
            writeObject0(obj);
        } catch (IOException e) {
            if (depth == 1)
                writeFatalException(e);
            throw e;
        } finally {
            depth--;
        }
    }

    /** Writes the fields of the object whose writeObject calls this. */
    public final void defaultWriteObject() throws IOException {
        if (curObj == null)
            throw new NotActiveException("not in call to writeObject");
        boolean oldMode = setBlockDataMode(false);
        writeFields(curObj, curDesc);
        setBlockDataMode(oldMode);
    }

    /** Forgets every object written, so that the next ones are written again. */
    public void reset() throws IOException {
        if (depth != 0)
            throw new IOException("stream active");
        boolean oldMode = setBlockDataMode(false);
        writeByte(ObjectStreamConstants.TC_RESET);
        setBlockDataMode(oldMode);
        handles.clear();
    }

    protected void annotateClass(Class cl) throws IOException {
    }

    protected Object replaceObject(Object obj) throws IOException {
        return obj;
    }

    /** Only a stream of the library's own, trusted classes may replace objects. */
    protected final boolean enableReplaceObject(boolean enable) throws SecurityException {
        if (enable && getClass().getClassLoader() != null)
            throw new SecurityException("not allowed to replace objects");
        boolean was = replaceEnabled;
        replaceEnabled = enable;
        return was;
    }

    // ------------------------------------------------------------------------------------------
    // Objects

    private void writeObject0(Object obj) throws IOException {
        boolean oldMode = setBlockDataMode(false);
        try {
            if (replaceEnabled && obj != null)
                obj = replaceObject(obj);
            int handle;
            if (obj == null) {
                writeByte(ObjectStreamConstants.TC_NULL);
            } else if ((handle = handles.lookup(obj)) >= 0) {
                writeHandle(handle);
            } else if (obj instanceof Class) {
                writeByte(ObjectStreamConstants.TC_CLASS);
                writeClassDesc(ObjectStreamClass.lookupAny((Class) obj));
                handles.assign(obj);
            } else if (obj instanceof ObjectStreamClass) {
                writeClassDesc((ObjectStreamClass) obj);
            } else if (obj instanceof String) {
                writeString((String) obj);
            } else if (obj.getClass().isArray()) {
                writeArray(obj);
            } else {
                ObjectStreamClass desc = ObjectStreamClass.lookup(obj.getClass());
                if (desc == null)
                    throw new NotSerializableException(obj.getClass().getName());
                writeByte(ObjectStreamConstants.TC_OBJECT);
                writeClassDesc(desc);
                handles.assign(obj);
                if (desc.isExternalizable())
                    writeExternalData((Externalizable) obj);
                else
                    writeSerialData(obj, desc);
            }
        } finally {
            setBlockDataMode(oldMode);
        }
    }

    private void writeHandle(int handle) throws IOException {
        writeByte(ObjectStreamConstants.TC_REFERENCE);
        writeInt(ObjectStreamConstants.baseWireHandle + handle);
    }

    private void writeString(String s) throws IOException {
        handles.assign(s);
        long utfLength = utfLength(s);
        if (utfLength <= UTF_LIMIT) {
            writeByte(ObjectStreamConstants.TC_STRING);
            writeShort((int) utfLength);
        } else {
            writeByte(ObjectStreamConstants.TC_LONGSTRING);
            writeLong(utfLength);
        }
        writeUtfBody(s);
    }

    private void writeClassDesc(ObjectStreamClass desc) throws IOException {
        int handle;
        if (desc == null) {
            writeByte(ObjectStreamConstants.TC_NULL);
            return;
        }
        if ((handle = handles.lookup(desc)) >= 0) {
            writeHandle(handle);
            return;
        }
        writeByte(ObjectStreamConstants.TC_CLASSDESC);
        handles.assign(desc);
        writeUTF(desc.getName());
        writeLong(desc.getSerialVersionUID());
        writeByte(desc.flags());
        ObjectStreamField[] fields = desc.fields();
        writeShort(fields.length);
        for (int i = 0; i < fields.length; i++) {
            ObjectStreamField f = fields[i];
            writeByte(f.type);
            writeUTF(f.name);
            if (!f.isPrimitive())
                writeTypeString(f.typeString);
        }
        setBlockDataMode(true);
        annotateClass(desc.forClass());
        setBlockDataMode(false);
        writeByte(ObjectStreamConstants.TC_ENDBLOCKDATA);
        writeClassDesc(desc.superDesc());
    }

    private void writeTypeString(String s) throws IOException {
        int handle = handles.lookup(s);
        if (handle >= 0)
            writeHandle(handle);
        else
            writeString(s);
    }

    private void writeArray(Object array) throws IOException {
        writeByte(ObjectStreamConstants.TC_ARRAY);
        writeClassDesc(ObjectStreamClass.lookup(array.getClass()));
        handles.assign(array);
        if (array instanceof int[]) {
            int[] a = (int[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeInt(a[i]);
        } else if (array instanceof byte[]) {
            byte[] a = (byte[]) array;
            writeInt(a.length);
            write(a, 0, a.length);
        } else if (array instanceof long[]) {
            long[] a = (long[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeLong(a[i]);
        } else if (array instanceof char[]) {
            char[] a = (char[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeChar(a[i]);
        } else if (array instanceof short[]) {
            short[] a = (short[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeShort(a[i]);
        } else if (array instanceof boolean[]) {
            boolean[] a = (boolean[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeBoolean(a[i]);
        } else if (array instanceof float[]) {
            float[] a = (float[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeFloat(a[i]);
        } else if (array instanceof double[]) {
            double[] a = (double[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeDouble(a[i]);
        } else {
            Object[] a = (Object[]) array;
            writeInt(a.length);
            for (int i = 0; i < a.length; i++)
                writeObject0(a[i]);
        }
    }

    private void writeExternalData(Externalizable obj) throws IOException {
        Object oldObj = curObj;
        curObj = null;
        try {
            setBlockDataMode(true);
            obj.writeExternal(this);
            setBlockDataMode(false);
            writeByte(ObjectStreamConstants.TC_ENDBLOCKDATA);
        } finally {
            curObj = oldObj;
        }
    }

    /** Each serializable class's data, from the topmost class down. */
    private void writeSerialData(Object obj, ObjectStreamClass desc) throws IOException {
        if (desc.superDesc() != null)
            writeSerialData(obj, desc.superDesc());
        if (!desc.hasWriteObject()) {
            writeFields(obj, desc);
            return;
        }
        Object oldObj = curObj;
        ObjectStreamClass oldDesc = curDesc;
        curObj = obj;
        curDesc = desc;
        try {
            setBlockDataMode(true);
            invokeObjectWriter(obj, desc.forClass());
            setBlockDataMode(false);
            writeByte(ObjectStreamConstants.TC_ENDBLOCKDATA);
        } finally {
            curObj = oldObj;
            curDesc = oldDesc;
        }
    }

    private void writeFields(Object obj, ObjectStreamClass desc) throws IOException {
        int[] sequence = desc.fieldSequence();
        if (sequence.length > 0)
            outputClassFields(obj, desc.forClass(), sequence);
    }

    // The exception that ended the graph, for the reader to report in place of the graph.
    private void writeFatalException(IOException e) throws IOException {
        handles.clear();
        boolean oldMode = setBlockDataMode(false);
        writeByte(ObjectStreamConstants.TC_EXCEPTION);
        writeObject0(e);
        handles.clear();
        setBlockDataMode(oldMode);
    }

    // ------------------------------------------------------------------------------------------
    // Bytes and block data

    /** Switches block-data mode, ending any open record; answers the mode before. */
    private boolean setBlockDataMode(boolean mode) throws IOException {
        if (blockMode == mode)
            return mode;
        drain();
        blockMode = mode;
        return !mode;
    }

    /** Writes the buffered bytes, as one block-data record in block mode. */
    private void drain() throws IOException {
        if (pos == 0)
            return;
        if (blockMode) {
            if (pos <= SHORT_BLOCK_LIMIT) {
                out.write(ObjectStreamConstants.TC_BLOCKDATA);
                out.write(pos);
            } else {
                out.write(ObjectStreamConstants.TC_BLOCKDATALONG);
                out.write(pos >>> 24);
                out.write(pos >>> 16);
                out.write(pos >>> 8);
                out.write(pos);
            }
        }
        out.write(buf, 0, pos);
        pos = 0;
    }

    public void write(int b) throws IOException {
        if (pos == MAX_BLOCK)
            drain();
        buf[pos++] = (byte) b;
    }

    public void write(byte[] b) throws IOException {
        write(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        while (len > 0) {
            if (pos == MAX_BLOCK)
                drain();
            int n = Math.min(len, MAX_BLOCK - pos);
            System.arraycopy(b, off, buf, pos, n);
            pos += n;
            off += n;
            len -= n;
        }
    }

    public void flush() throws IOException {
        drain();
        out.flush();
    }

    public void close() throws IOException {
        flush();
        out.close();
    }

    public void writeBoolean(boolean v) throws IOException {
        write(v ? 1 : 0);
    }

    public void writeByte(int v) throws IOException {
        write(v);
    }

    public void writeShort(int v) throws IOException {
        write(v >>> 8);
        write(v);
    }

    public void writeChar(int v) throws IOException {
        writeShort(v);
    }

    public void writeInt(int v) throws IOException {
        write(v >>> 24);
        write(v >>> 16);
        write(v >>> 8);
        write(v);
    }

    public void writeLong(long v) throws IOException {
        writeInt((int) (v >>> 32));
        writeInt((int) v);
    }

    public void writeFloat(float v) throws IOException {
        writeInt(Float.floatToIntBits(v));
    }

    public void writeDouble(double v) throws IOException {
        writeLong(Double.doubleToLongBits(v));
    }

    public void writeBytes(String s) throws IOException {
        for (int i = 0; i < s.length(); i++)
            write(s.charAt(i));
    }

    public void writeChars(String s) throws IOException {
        for (int i = 0; i < s.length(); i++)
            writeChar(s.charAt(i));
    }

    public void writeUTF(String s) throws IOException {
        long length = utfLength(s);
        if (length > UTF_LIMIT)
            throw new UTFDataFormatException();
        writeShort((int) length);
        writeUtfBody(s);
    }

    private static long utfLength(String s) {
        long n = 0;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            n += c >= 0x0001 && c <= 0x007F ? 1 : c <= 0x07FF ? 2 : 3;
        }
        return n;
    }

    // Modified UTF-8: U+0000 as two bytes, each char of a pair on its own.
    private void writeUtfBody(String s) throws IOException {
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c >= 0x0001 && c <= 0x007F) {
                write(c);
            } else if (c <= 0x07FF) {
                write(0xC0 | (c >> 6));
                write(0x80 | (c & 0x3F));
            } else {
                write(0xE0 | (c >> 12));
                write(0x80 | ((c >> 6) & 0x3F));
                write(0x80 | (c & 0x3F));
            }
        }
    }

    // ------------------------------------------------------------------------------------------
    // Natives

    private native void outputClassFields(Object obj, Class cl, int[] sequence) throws IOException;

    private native boolean invokeObjectWriter(Object obj, Class cl) throws IOException;
}

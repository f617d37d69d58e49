// The stream natives move bytes through the file layer on a device root of their own, by the
// descriptor of the receiver's FileDescriptor, with the Java API's errors.

#include <cstring>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/files/os_files.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "tests/libjava/host/lang/native_call_fixture.h"
#include "tests/support/temp_device.h"

// Declares native entry points under their JNI-style names so that the tests can hand them to Call
// directly, without running Java code. A test builds a receiver with Owner, passes it as the first
// argument, and checks either the answer or the exception in the result. The file's bytes are then
// read from the host side, so a native that only claims to have written is caught.
CV_NATIVE(Java_java_io_FileDescriptor_initSystemFD);
CV_NATIVE(Java_java_io_FileDescriptor_valid);
CV_NATIVE(Java_java_io_RandomAccessFile_read0);
CV_NATIVE(Java_java_io_RandomAccessFile_readBytes);
CV_NATIVE(Java_java_io_RandomAccessFile_write0);
CV_NATIVE(Java_java_io_RandomAccessFile_writeBytes);
CV_NATIVE(Java_java_io_RandomAccessFile_seek0);
CV_NATIVE(Java_java_io_RandomAccessFile_getFilePointer0);
CV_NATIVE(Java_java_io_RandomAccessFile_length0);
CV_NATIVE(Java_java_io_RandomAccessFile_close0);
CV_NATIVE(Java_sun_io_FDInputStream_skip);
CV_NATIVE(Java_sun_io_FDInputStream_available);
CV_NATIVE(Java_sun_io_FDInputStream_read);
CV_NATIVE(Java_sun_io_FDOutputStream_writeBytes);

namespace {

// Stands in for the Java classes with one-word layouts: an owner's word 0 refers to a
// FileDescriptor, whose word 0 is the number that the file layer knows. Owner builds that pair and
// Descriptor reads the number back through it.
class StreamTest : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        std::filesystem::create_directories(device_.root / "My Documents");
        std::strcpy(cvOsUserDirectory(), "\\.");
        cvSetHostCallbacks(nullptr);
        descriptorClass_ = Define({.name = "java/io/FileDescriptor",
                                   .superclass = object_,
                                   .fields = {{"fd", "I", 0, 0}},
                                   .instanceWords = 1});
        SetTypes(descriptorClass_, {CvType::Int});
        // The order of these names fixes the indexes kRandomAccess, kInput and kOutput into
        // owners_, so a new class goes at the end with a constant of its own.
        for (const char* name :
             {"java/io/RandomAccessFile", "sun/io/FDInputStream", "sun/io/FDOutputStream"}) {
            CvClass* cls = Define({.name = name,
                                   .superclass = object_,
                                   .fields = {{"fd", "Ljava/io/FileDescriptor;", 0, 0}},
                                   .instanceWords = 1});
            SetTypes(cls, {CvType::Reference});
            owners_.push_back(cls);
        }
    }

    void TearDown() override {
        // The output test installs callbacks from a local that is gone by now, so they are dropped
        // before anything else runs.
        cvSetHostCallbacks(nullptr);
        // Only the close test closes its file. The others leave theirs open, so live handles are
        // released here, while the base fixture still stands.
        cvHandleReleaseAll();
        LangNativeTest::TearDown();
    }

    /// A RandomAccessFile (or stream) whose FileDescriptor holds `descriptor`.
    CvObject* Owner(int32_t descriptor, size_t kind = 0) {
        CvObject* fd = cvAllocObject(descriptorClass_, false, 0, nullptr);
        cvObjectWord(*fd, 0) = static_cast<uint32_t>(descriptor);
        // Nothing refers to the new FileDescriptor yet, so the next allocation gets it as a root.
        // The owner then stores `root` as that allocation left it, not a reference taken from `fd`
        // again.
        uint32_t root = cvReferenceOf(fd);
        CvObject* owner = cvAllocObject(owners_[kind], false, 1, &root);
        cvObjectWord(*owner, 0) = root;
        return owner;
    }

    // Words are unsigned, so the cast back to int32_t restores a negative descriptor that Owner or
    // a native stored.
    int32_t Descriptor(CvObject* owner) {
        return static_cast<int32_t>(cvObjectWord(*cvObjectAt(cvObjectWord(*owner, 0)), 0));
    }

    // The same file has two names: the host writes it below the device root with forward slashes,
    // and the file layer opens it by its device path with backslashes.
    int32_t OpenFile(const char* path, std::string_view contents) {
        device_.Write(std::string("My Documents/") + path, contents);
        return cvFsOpen((std::string("\\My Documents\\") + path).c_str(), kCvFileReadWrite);
    }

    // The final false goes with natives that have a receiver; the call of initSystemFD, which has
    // none, leaves it out. Args joins the receiver with the long, which does not go into the plain
    // list as an IntArg does.
    NativeAnswer Seek(CvObject* owner, int64_t position) {
        return Call(Java_java_io_RandomAccessFile_seek0, "(J)V",
                    Args({{RefArg(owner)}, LongArg(position)}), false);
    }

    static constexpr size_t kRandomAccess = 0;
    static constexpr size_t kInput = 1;
    static constexpr size_t kOutput = 2;

    // GoogleTest makes a new fixture object for each test, so every test has its own device and
    // can reuse the name data.bin.
    TempDevice device_;
    CvClass* descriptorClass_ = nullptr;
    std::vector<CvClass*> owners_;
};

TEST_F(StreamTest, ARandomAccessFileReadsWritesAndSeeksWithinItsFile) {
    CvObject* file = Owner(OpenFile("data.bin", "abcdef"));
    EXPECT_EQ(Seek(file, 2).status, CV_RUN_LAST_RETURN);
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_read0, "()I", {RefArg(file)}, false).asInt(), 'c');
    EXPECT_EQ(
        Call(Java_java_io_RandomAccessFile_getFilePointer0, "()J", {RefArg(file)}, false).asLong(),
        3);
    // Offset 1 and count 2 take "YZ" from "XYZ". The byte read before left the position at 3, so
    // the file becomes "abcYZf" with the position at 5.
    CvObject* bytes = ByteArray("XYZ");
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_writeBytes, "([BII)V",
                   {RefArg(file), RefArg(bytes), IntArg(1), IntArg(2)}, false)
                  .status,
              CV_RUN_LAST_RETURN);
    // Only the low byte of the int is written: 0x121 becomes 0x21, '!'. It replaces the 'f' at
    // position 5, so the length stays 6 and the position is now at the end.
    EXPECT_EQ(
        Call(Java_java_io_RandomAccessFile_write0, "(I)V", {RefArg(file), IntArg(0x121)}, false)
            .status,
        CV_RUN_LAST_RETURN);
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_length0, "()J", {RefArg(file)}, false).asLong(),
              6);

    // At the end: -1 for a byte, 0 for an empty range or one that starts at the array's end.
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_read0, "()I", {RefArg(file)}, false).asInt(), -1);
    EXPECT_EQ(Seek(file, 0).status, CV_RUN_LAST_RETURN);
    CvObject* buffer = ByteArray("......");
    // The array has 6 bytes. The first two rows must leave the file position at 0, or the last
    // would not start at 'a'. That row asks for 99 bytes but has room for 5 from offset 1, so the
    // count is cut and "abcYZ" lands behind the first dot.
    const struct { int32_t offset, count, answer; } reads[] = {{0, 0, 0}, {6, 5, 0}, {1, 99, 5}};
    for (auto [offset, count, answer] : reads) {
        EXPECT_EQ(Call(Java_java_io_RandomAccessFile_readBytes, "([BII)I",
                       {RefArg(file), RefArg(buffer), IntArg(offset), IntArg(count)}, false)
                      .asInt(),
                  answer)
            << offset << " " << count;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->data()), 6), ".abcYZ");
    EXPECT_EQ(device_.Read("My Documents/data.bin"), "abcYZ!");
}

TEST_F(StreamTest, PositionsAndRangesOutsideTheFileOrArrayAreRefused) {
    CvObject* file = Owner(OpenFile("data.bin", "abcdef"));
    EXPECT_EQ(Seek(file, 4).status, CV_RUN_LAST_RETURN);
    // Positions are 31-bit: 0x100000005 is no position of the file, and not position 5.
    for (int64_t unreachable : {int64_t{0x100000005}, int64_t{-1}, int64_t{0x80000000}}) {
        EXPECT_EQ(Seek(file, unreachable).exception, Exception("java/io/IOException"))
            << unreachable;
    }
    // The refused seeks leave the position where the good one put it.
    EXPECT_EQ(
        Call(Java_java_io_RandomAccessFile_getFilePointer0, "()J", {RefArg(file)}, false).asLong(),
        4);
    CvObject* bytes = ByteArray("XYZ");
    // For an array of 3 bytes, {2, 2} would end at 4. In the last two rows offset plus count is
    // 0x80000000, which wraps to a negative int32_t, so a check that adds them in 32 bits would
    // let them pass. A write is refused where a read has its count cut.
    const struct {
        int32_t offset, count;
    } ranges[] = {{-1, 1}, {0, -1}, {2, 2}, {1, 0x7FFFFFFF}, {0x7FFFFFFF, 1}};
    for (auto [offset, count] : ranges) {
        EXPECT_EQ(Call(Java_java_io_RandomAccessFile_writeBytes, "([BII)V",
                       {RefArg(file), RefArg(bytes), IntArg(offset), IntArg(count)}, false)
                      .exception,
                  Exception("java/lang/ArrayIndexOutOfBoundsException"))
            << offset << " " << count;
    }
    // Offset 4 lies past the end of the 3 bytes. An offset equal to the length is still accepted
    // by a read, as the test above shows with 6 of 6.
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_readBytes, "([BII)I",
                   {RefArg(file), RefArg(bytes), IntArg(4), IntArg(1)}, false)
                  .exception,
              Exception("java/lang/ArrayIndexOutOfBoundsException"));
    // Not even the part of a range that fits is written: {2, 2} could have stored its 'Z'.
    EXPECT_EQ(device_.Read("My Documents/data.bin"), "abcdef");
}

TEST_F(StreamTest, AClosedRandomAccessFileRefusesEveryTransfer) {
    CvObject* file = Owner(OpenFile("data.bin", "abc"));
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_close0, "()V", {RefArg(file)}, false).status,
              CV_RUN_LAST_RETURN);
    // Closing overwrites the number in the shared FileDescriptor object, which is how the later
    // calls notice. A second close finds no file and still returns normally.
    EXPECT_EQ(Descriptor(file), kCvNoFile);
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_close0, "()V", {RefArg(file)}, false).status,
              CV_RUN_LAST_RETURN);
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_read0, "()I", {RefArg(file)}, false).exception,
              Exception("java/io/IOException"));
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_write0, "(I)V", {RefArg(file), IntArg(1)}, false)
                  .exception,
              Exception("java/io/IOException"));
    EXPECT_EQ(Seek(file, 0).exception, Exception("java/io/IOException"));
    EXPECT_EQ(Call(Java_java_io_RandomAccessFile_length0, "()J", {RefArg(file)}, false).exception,
              Exception("java/io/IOException"));
}

TEST_F(StreamTest, SkipMovesForwardOnlyAndReportsHowFar) {
    CvObject* stream = Owner(OpenFile("data.bin", "abcdef"), kInput);
    const struct {
        int64_t count, skipped;
        int32_t next;
    } skips[] = {{2, 2, 'c'}, {-5, 0, 'd'}, {0, 0, 'e'}};
    for (auto [count, skipped, next] : skips) {
        EXPECT_EQ(Call(Java_sun_io_FDInputStream_skip, "(J)J",
                       Args({{RefArg(stream)}, LongArg(count)}), false)
                      .asLong(),
                  skipped)
            << count;
        EXPECT_EQ(Call(Java_sun_io_FDInputStream_read, "()I", {RefArg(stream)}, false).asInt(),
                  next);
    }
    EXPECT_EQ(Call(Java_sun_io_FDInputStream_available, "()I", {RefArg(stream)}, false).asInt(), 1);
    // The fd field of this stream is never set, so the native meets a null FileDescriptor rather
    // than a closed one.
    CvObject* none = cvAllocObject(owners_[kInput], false, 0, nullptr);
    EXPECT_EQ(
        Call(Java_sun_io_FDInputStream_skip, "(J)J", Args({{RefArg(none)}, LongArg(1)}), false)
            .exception,
        Exception("java/lang/NullPointerException"));
}

// The callback is a plain function pointer, so its lambda can capture nothing and needs a global
// to collect into.
std::string gWritten;

TEST_F(StreamTest, TheStandardOutputGoesToTheHostsCallback) {
    const CvHostStreamCallbacks callbacks{[](const char* bytes, int32_t length) {
                                              gWritten.append(bytes, static_cast<size_t>(length));
                                              return length;
                                          },
                                          nullptr, nullptr, nullptr};
    cvSetHostCallbacks(&callbacks);
    gWritten.clear();
    CvObject* fd = cvAllocObject(descriptorClass_, false, 0, nullptr);
    NativeAnswer made =
        Call(Java_java_io_FileDescriptor_initSystemFD,
             "(Ljava/io/FileDescriptor;I)Ljava/io/FileDescriptor;", {RefArg(fd), IntArg(1)});
    EXPECT_EQ(made.asObject(), fd);
    EXPECT_EQ(static_cast<int32_t>(cvObjectWord(*fd, 0)), kCvStandardOutput);
    EXPECT_NE(Call(Java_java_io_FileDescriptor_valid, "()Z", {RefArg(fd)}, false).low, 0u);

    // Owner would make a FileDescriptor of its own from a number. This stream must use the very
    // object that initSystemFD filled, so it is rooted and linked by hand.
    uint32_t root = cvReferenceOf(fd);
    CvObject* stream = cvAllocObject(owners_[kOutput], false, 1, &root);
    cvObjectWord(*stream, 0) = root;
    EXPECT_EQ(Call(Java_sun_io_FDOutputStream_writeBytes, "([BII)V",
                   {RefArg(stream), RefArg(ByteArray("hello\n")), IntArg(0), IntArg(6)}, false)
                  .status,
              CV_RUN_LAST_RETURN);
    EXPECT_EQ(gWritten, "hello\n");
}

}  // namespace

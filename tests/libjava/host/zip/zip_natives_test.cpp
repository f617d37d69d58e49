// The natives of Inflater, Deflater, CRC32 and Adler32 over hand-made objects with the fields
// that the library declares, checked against zlib itself as the other end.

#include <zlib.h>

#include <climits>
#include <string>

#include "libjava/kernel/vm/memory/handles.h"
#include "tests/libjava/host/lang/native_call_fixture.h"

// The natives are declared here by name so that the tests can hand them to Call as function
// pointers.
CV_NATIVE(Java_java_util_zip_Inflater_init);
CV_NATIVE(Java_java_util_zip_Inflater_inflate);
CV_NATIVE(Java_java_util_zip_Inflater_setDictionary);
CV_NATIVE(Java_java_util_zip_Inflater_getAdler);
CV_NATIVE(Java_java_util_zip_Inflater_getTotalIn);
CV_NATIVE(Java_java_util_zip_Inflater_getTotalOut);
CV_NATIVE(Java_java_util_zip_Inflater_reset);
CV_NATIVE(Java_java_util_zip_Inflater_end);
CV_NATIVE(Java_java_util_zip_Deflater_init);
CV_NATIVE(Java_java_util_zip_Deflater_deflate);
CV_NATIVE(Java_java_util_zip_Deflater_end);
CV_NATIVE(Java_java_util_zip_CRC32_update);
CV_NATIVE(Java_java_util_zip_CRC32_update1);
CV_NATIVE(Java_java_util_zip_Adler32_update);

namespace {

// Instance words of the hand-made classes, in the order their fields are declared.
enum InflaterWord : uint32_t { IStrm, IBuf, IOff, ILen, IFinished, INeedsDictionary };
// The values are word indexes, so this order has to agree with the field list and the types given
// in SetUp. DFinished is 8, hence nine instance words.
enum DeflaterWord : uint32_t {
    DStrm,
    DBuf,
    DOff,
    DLen,
    DLevel,
    DStrategy,
    DSetParams,
    DFinish,
    DFinished
};

// Passed as the boolean of init. Without a header the coder works on raw deflate data, which
// RawInflated reads; with one it uses the zlib format that Compressed writes.
constexpr int kNoHeader = 1;
constexpr int kWithHeader = 0;

// Makes 8290 bytes: 400 lines of 18 fixed characters each, and 1090 digits. That is more than
// several of the small output buffers used below can take at once.
std::string Text() {
    std::string text;
    for (int i = 0; i < 400; i++)
        text += "line " + std::to_string(i) + " of the text\n";
    return text;
}

// Gives data in the zlib format. A dictionary has to be set before the first deflate call; the
// header then carries its checksum, which makes the reading side stop and ask for it.
std::string Compressed(const std::string& text, const std::string& dictionary = {}) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_DEFAULT_COMPRESSION), Z_OK);
    if (!dictionary.empty()) {
        EXPECT_EQ(deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                                       static_cast<uInt>(dictionary.size())),
                  Z_OK);
    }
    // The bound is large enough for the whole result, so the single call with Z_FINISH can reach
    // Z_STREAM_END.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

/// What raw deflate data (no zlib header) inflates to, through zlib.
std::string RawInflated(const std::string& data) {
    z_stream stream{};
    // Negative window bits tell zlib to expect neither a header nor a trailing checksum.
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    // One MiB holds the 200000 bytes of the longest text tested, so one call is enough here too.
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// Fixture that builds the Java classes by hand and calls the natives on bare objects. No Java
// constructor or setter runs, so the tests write the fields a native reads and look up its results
// in the same words.
class ZipNativesTest : public LangNativeTest {
protected:
    void SetUp() override {
        // The base comes first, as the classes defined below extend its object_ and throwable_.
        LangNativeTest::SetUp();
        for (const char* name : {"java/lang/InternalError", "java/util/zip/DataFormatException"})
            Define({.name = name, .superclass = throwable_});
        inflater_ = Define({.name = "java/util/zip/Inflater",
                            .superclass = object_,
                            .fields = {{"strm", "I", 0, IStrm},
                                       {"buf", "[B", 0, IBuf},
                                       {"off", "I", 0, IOff},
                                       {"len", "I", 0, ILen},
                                       {"finished", "Z", 0, IFinished},
                                       {"needsDictionary", "Z", 0, INeedsDictionary}},
                            .instanceWords = 6});
        // One type for each instance word, in the order of InflaterWord; only the buffer is a
        // reference.
        SetTypes(inflater_, {CvType::Int, CvType::Reference, CvType::Int, CvType::Int,
                             CvType::Boolean, CvType::Boolean});
        deflater_ = Define({.name = "java/util/zip/Deflater",
                            .superclass = object_,
                            .fields = {{"strm", "I", 0, DStrm},
                                       {"buf", "[B", 0, DBuf},
                                       {"off", "I", 0, DOff},
                                       {"len", "I", 0, DLen},
                                       {"level", "I", 0, DLevel},
                                       {"strategy", "I", 0, DStrategy},
                                       {"setParams", "Z", 0, DSetParams},
                                       {"finish", "Z", 0, DFinish},
                                       {"finished", "Z", 0, DFinished}},
                            .instanceWords = 9});
        SetTypes(deflater_, {CvType::Int, CvType::Reference, CvType::Int, CvType::Int, CvType::Int,
                             CvType::Int, CvType::Boolean, CvType::Boolean, CvType::Boolean});
        // Both classes keep their checksum in word 0. The order matters: CRC32 lands at index 0 of
        // checksums_ and Adler32 at index 1, and the checksum test picks them by index.
        for (auto [name, field] : {std::pair{"java/util/zip/CRC32", "crc"},
                                   std::pair{"java/util/zip/Adler32", "adler"}}) {
            CvClass* cls = Define({.name = name,
                                   .superclass = object_,
                                   .fields = {{field, "I", 0, 0}},
                                   .instanceWords = 1});
            SetTypes(cls, {CvType::Int});
            checksums_.push_back(cls);
        }
    }

    void TearDown() override {
        // Most tests leave their streams open. They are released here, so that the exact handle
        // counts checked in one test do not include streams from another.
        cvHandleReleaseAll();
        LangNativeTest::TearDown();
    }

    CvObject* NewInflater(int noHeader = kWithHeader) {
        CvObject* inflater = cvAllocObject(inflater_, false, 0, nullptr);
        // The status shows that init returned normally, without an exception.
        EXPECT_EQ(Call(Java_java_util_zip_Inflater_init, "(Z)V",
                       {RefArg(inflater), IntArg(noHeader)}, false)
                      .status,
                  CV_RUN_LAST_RETURN);
        return inflater;
    }

    CvObject* NewDeflater(int level, int noHeader = kNoHeader) {
        CvObject* deflater = cvAllocObject(deflater_, false, 0, nullptr);
        // The level has to be in its field before init runs, because init takes it from there and
        // not from an argument.
        Word(deflater, DLevel) = static_cast<uint32_t>(level);
        Call(Java_java_util_zip_Deflater_init, "(Z)V", {RefArg(deflater), IntArg(noHeader)}, false);
        return deflater;
    }

    /// Sets a coder's input as setInput does.
    void SetInput(CvObject* coder, CvObject* bytes, int32_t off, int32_t len) {
        // The field holds a reference word and not a pointer, hence the conversion. A negative
        // offset or length keeps its bits in the cast and reaches the native as the same negative
        // int.
        Word(coder, IBuf) = cvReferenceOf(bytes);
        Word(coder, IOff) = static_cast<uint32_t>(off);
        Word(coder, ILen) = static_cast<uint32_t>(len);
    }

    // Serves inflate and deflate alike, as both take an output array, an offset and a count and
    // answer the number of bytes written. The input comes from the coder's own fields.
    NativeAnswer Transfer(CvNativeFunction function, CvObject* coder, CvObject* out, int32_t offset,
                          int32_t count) {
        return Call(function, "([BII)I",
                    {RefArg(coder), RefArg(out), IntArg(offset), IntArg(count)}, false);
    }

    // Also used for reset and end, where the callers look only at the exception.
    NativeAnswer Query(CvNativeFunction function, CvObject* coder) {
        return Call(function, "()I", {RefArg(coder)}, false);
    }

    /// Inflates everything into chunks of `step` bytes.
    std::string InflateAll(CvObject* inflater, int32_t step) {
        std::string out;
        CvObject* chunk = ByteArray(std::string(static_cast<size_t>(step), '\0'));
        // The limit on turns keeps a native that makes no progress from hanging the test.
        for (int turns = 0; turns < 100000 && !Word(inflater, IFinished); turns++) {
            const NativeAnswer answer =
                Transfer(Java_java_util_zip_Inflater_inflate, inflater, chunk, 0, step);
            EXPECT_EQ(answer.exception, nullptr);
            // An answer of 0 alone does not end the loop; the input must be used up as well. A
            // stream cut short thus ends here without the finished flag.
            if (answer.exception || (answer.asInt() == 0 && Word(inflater, ILen) == 0))
                break;
            // Only the answered bytes are taken, since the rest of the reused chunk may hold bytes
            // of an earlier turn.
            out.append(reinterpret_cast<const char*>(chunk->data()),
                       static_cast<size_t>(answer.asInt()));
        }
        return out;
    }

    // Answers a reference, so the same call reads a field and sets it.
    static uint32_t& Word(CvObject* object, uint32_t slot) { return cvObjectWord(*object, slot); }

    static std::string Bytes(CvObject* array, int32_t count) {
        return {reinterpret_cast<const char*>(array->data()), static_cast<size_t>(count)};
    }

    CvClass* inflater_ = nullptr;
    CvClass* deflater_ = nullptr;
    std::vector<CvClass*> checksums_;
};

TEST_F(ZipNativesTest, InflatesInSmallStepsAndKeepsTheCountsOfZlib) {
    const std::string text = Text();
    const std::string data = Compressed(text);
    CvObject* inflater = NewInflater();
    // The input sits in the middle of its array.
    SetInput(inflater, ByteArray("xx" + data + "yy"), 2, static_cast<int32_t>(data.size()));
    // The 8290 bytes need at least 83 calls at 100 bytes each, so zlib's state has to last from
    // one call to the next.
    EXPECT_EQ(InflateAll(inflater, 100), text);
    EXPECT_EQ(Word(inflater, IFinished), 1u);
    // The offset moved from 2 to just behind the data, and the trailing "yy" was not touched.
    EXPECT_EQ(Word(inflater, IOff), 2 + data.size());
    EXPECT_EQ(Word(inflater, ILen), 0u);
    EXPECT_EQ(Query(Java_java_util_zip_Inflater_getTotalIn, inflater).asInt(),
              static_cast<int32_t>(data.size()));
    EXPECT_EQ(Query(Java_java_util_zip_Inflater_getTotalOut, inflater).asInt(),
              static_cast<int32_t>(text.size()));
    // Adler-32 starts at 1. The Java int is compared as unsigned, since a checksum with its top
    // bit set would be negative.
    EXPECT_EQ(
        static_cast<uint32_t>(Query(Java_java_util_zip_Inflater_getAdler, inflater).asInt()),
        adler32(1, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));

    // After a reset the same object inflates again from the start.
    EXPECT_EQ(Query(Java_java_util_zip_Inflater_reset, inflater).exception, nullptr);
    // InflateAll stops at once while this flag is set, so the second pass depends on reset
    // clearing it.
    EXPECT_EQ(Word(inflater, IFinished), 0u);
    EXPECT_EQ(Word(inflater, IOff), 0u);
    SetInput(inflater, ByteArray(data), 0, static_cast<int32_t>(data.size()));
    EXPECT_EQ(InflateAll(inflater, 4096), text);
}

TEST_F(ZipNativesTest, ABufferErrorAnswersNothingAndLeavesTheFieldsAlone) {
    CvObject* inflater = NewInflater();
    CvObject* input = ByteArray("abc");
    // An empty input at the very end of its array is a range that fits. With no input zlib can
    // make no progress and reports a buffer error, which the native turns into 0 and not into an
    // exception.
    SetInput(inflater, input, 3, 0);
    const NativeAnswer answer =
        Transfer(Java_java_util_zip_Inflater_inflate, inflater, ByteArray("...."), 0, 4);
    EXPECT_EQ(answer.exception, nullptr);
    EXPECT_EQ(answer.asInt(), 0);
    EXPECT_EQ(Word(inflater, IOff), 3u);
    EXPECT_EQ(Word(inflater, ILen), 0u);
    EXPECT_EQ(Word(inflater, IFinished), 0u);
    EXPECT_EQ(Word(inflater, INeedsDictionary), 0u);
}

TEST_F(ZipNativesTest, DataThatNeedsADictionaryWaitsForIt) {
    const std::string dictionary = "line of the text\n";
    const std::string text = Text();
    const std::string data = Compressed(text, dictionary);
    CvObject* inflater = NewInflater();
    SetInput(inflater, ByteArray(data), 0, static_cast<int32_t>(data.size()));
    CvObject* out = ByteArray(std::string(100, '\0'));
    // This call reads only the header and stops at the dictionary's checksum, so no text comes out
    // yet.
    EXPECT_EQ(Transfer(Java_java_util_zip_Inflater_inflate, inflater, out, 0, 100).asInt(), 0);
    EXPECT_EQ(Word(inflater, INeedsDictionary), 1u);

    auto setDictionary = [&](const std::string& bytes) {
        return Call(Java_java_util_zip_Inflater_setDictionary, "([BII)V",
                    {RefArg(inflater), RefArg(ByteArray(bytes)), IntArg(0),
                     IntArg(static_cast<int32_t>(bytes.size()))},
                    false);
    };
    // zlib compares the dictionary's Adler-32 with the one in the header. A wrong one is refused
    // but does not spoil the stream, so the right one still works afterwards.
    EXPECT_EQ(setDictionary("another dictionary").exception,
              Exception("java/lang/IllegalArgumentException"));
    EXPECT_EQ(setDictionary(dictionary).exception, nullptr);
    EXPECT_EQ(Word(inflater, INeedsDictionary), 0u);
    EXPECT_EQ(InflateAll(inflater, 1000), text);
}

TEST_F(ZipNativesTest, CorruptDataRaisesDataFormatException) {
    CvObject* inflater = NewInflater();
    // The first two bytes of zlib data, read as one big-endian number, must be divisible by 31.
    // "no" is 0x6E6F, or 28271, which leaves 30, so the header is already refused.
    SetInput(inflater, ByteArray("not deflate data"), 0, 16);
    EXPECT_EQ(
        Transfer(Java_java_util_zip_Inflater_inflate, inflater, ByteArray("...."), 0, 4).exception,
        Exception("java/util/zip/DataFormatException"));
}

TEST_F(ZipNativesTest, RangesThatDoNotFitTheirArraysAreRefused) {
    CvObject* inflater = NewInflater();
    CvObject* input = ByteArray("abcd");
    CvObject* out = ByteArray("....");
    // The arrays have 4 bytes. {2, 3} would end at 5, and {5, 0} is empty but starts past the end.
    // The sums with INT_MAX overflow 32 bits, so a plain test of offset + count against the length
    // would not catch them.
    const struct {
        int32_t offset, count;
    } ranges[] = {{-1, 1}, {0, -1}, {2, 3}, {1, INT_MAX}, {INT_MAX, 1}, {5, 0}};
    for (auto [offset, count] : ranges) {
        // The input is made valid again, as the round before left a bad range in it; the exception
        // can then come only from the output range.
        SetInput(inflater, input, 0, 4);
        EXPECT_EQ(
            Transfer(Java_java_util_zip_Inflater_inflate, inflater, out, offset, count).exception,
            Exception("java/lang/ArrayIndexOutOfBoundsException"))
            << "output " << offset << " " << count;
        // The input's own range is checked as well, as a subclass could have set it.
        SetInput(inflater, input, offset, count);
        EXPECT_EQ(Transfer(Java_java_util_zip_Inflater_inflate, inflater, out, 0, 4).exception,
                  Exception("java/lang/ArrayIndexOutOfBoundsException"))
            << "input " << offset << " " << count;
        for (CvClass* cls : checksums_) {
            CvObject* checksum = cvAllocObject(cls, false, 0, nullptr);
            EXPECT_EQ(Call(Java_java_util_zip_CRC32_update, "([BII)V",
                           {RefArg(checksum), RefArg(input), IntArg(offset), IntArg(count)}, false)
                          .exception,
                      Exception("java/lang/ArrayIndexOutOfBoundsException"));
        }
    }
    // A null output array is refused even for 0 bytes, and a null input array even with a length
    // of 0.
    SetInput(inflater, input, 0, 4);
    EXPECT_EQ(Transfer(Java_java_util_zip_Inflater_inflate, inflater, nullptr, 0, 0).exception,
              Exception("java/lang/NullPointerException"));
    SetInput(inflater, nullptr, 0, 0);
    EXPECT_EQ(Transfer(Java_java_util_zip_Inflater_inflate, inflater, out, 0, 4).exception,
              Exception("java/lang/NullPointerException"));
}

TEST_F(ZipNativesTest, AnEndedStreamOrAnotherKindsHandleFindsNothing) {
    CvObject* inflater = NewInflater();
    const uint32_t handle = Word(inflater, IStrm);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(Query(Java_java_util_zip_Inflater_end, inflater).exception, nullptr);
    EXPECT_EQ(Word(inflater, IStrm), 0u);
    // Ending twice is no error: the first end set the field to 0, and the second finds nothing to
    // do.
    EXPECT_EQ(Query(Java_java_util_zip_Inflater_end, inflater).exception, nullptr);
    EXPECT_EQ(cvHandleCount(CvHandleKind::ZlibStream), 0u);

    // Created after the Inflater's stream has ended, so that a live stream exists while the old
    // handle is tried; the old handle must not lead to it.
    CvObject* deflater = NewDeflater(Z_DEFAULT_COMPRESSION);
    // The handle of the ended stream, then a Deflater's handle, put back into the Inflater.
    for (uint32_t forged : {handle, Word(deflater, DStrm)}) {
        // A handle is looked up together with its kind, so a live Deflater's handle fails in an
        // Inflater just as an ended one does. getTotalIn reports this with an InternalError, the
        // other calls with a NullPointerException.
        Word(inflater, IStrm) = forged;
        EXPECT_EQ(Query(Java_java_util_zip_Inflater_getTotalIn, inflater).exception,
                  Exception("java/lang/InternalError"));
        EXPECT_EQ(Query(Java_java_util_zip_Inflater_getAdler, inflater).exception,
                  Exception("java/lang/NullPointerException"));
        // The input is valid, so the exception can come only from the handle.
        SetInput(inflater, ByteArray("abcd"), 0, 4);
        EXPECT_EQ(Transfer(Java_java_util_zip_Inflater_inflate, inflater, ByteArray("...."), 0, 4)
                      .exception,
                  Exception("java/lang/NullPointerException"));
        EXPECT_EQ(Query(Java_java_util_zip_Inflater_reset, inflater).exception,
                  Exception("java/lang/NullPointerException"));
    }
    // Ending an Inflater that holds a Deflater's handle leaves the Deflater's stream alone.
    EXPECT_EQ(Query(Java_java_util_zip_Inflater_end, inflater).exception, nullptr);
    // The Inflater still held the Deflater's handle from the last round, and the count of 1 shows
    // that its end released nothing.
    EXPECT_EQ(cvHandleCount(CvHandleKind::ZlibStream), 1u);
    EXPECT_EQ(Query(Java_java_util_zip_Deflater_end, deflater).exception, nullptr);
    EXPECT_EQ(cvHandleCount(CvHandleKind::ZlibStream), 0u);
}

TEST_F(ZipNativesTest, ADeflaterRefusesALevelThatZlibDoesNot) {
    CvObject* deflater = cvAllocObject(deflater_, false, 0, nullptr);
    // zlib takes levels 0 to 9 and -1 for its default.
    Word(deflater, DLevel) = 42;
    EXPECT_EQ(
        Call(Java_java_util_zip_Deflater_init, "(Z)V", {RefArg(deflater), IntArg(kNoHeader)}, false)
            .exception,
        Exception("java/lang/IllegalArgumentException"));
    // A failed init leaves no handle behind, so there is no stream to end.
    EXPECT_EQ(Word(deflater, DStrm), 0u);
}

/// Letters that hardly repeat: enough symbols to fill zlib's blocks many times over.
std::string Letters() {
    // The generator starts from a fixed value and wraps at 32 bits, so the text is the same in
    // each run. The letter comes from the upper bits, because the low ones repeat quickly. The
    // first step gives x = 1103527590; shifted by 16 that is 16838, which leaves 16 when divided
    // by 26: the letter "q".
    std::string letters;
    uint32_t x = 1;
    for (int i = 0; i < 100000; i++) {
        x = x * 1103515245u + 12345u;
        letters += static_cast<char>('a' + (x >> 16) % 26);
    }
    return letters;
}

// deflateParams first deflates what is given with the old level. With no room for it zlib answers
// a buffer error after taking and giving bytes: they are counted, and the new level waits for its
// Z_OK.
TEST_F(ZipNativesTest, ALevelChangeIsAppliedFirstAndWaitsUntilZlibTookIt) {
    const std::string text = Letters();
    CvObject* deflater = NewDeflater(Z_BEST_SPEED);
    // Both halves are the same 100000 letters; the first is deflated at the old level, and the
    // second is set as input when the level changes.
    CvObject* input = ByteArray(text + text);
    const auto half = static_cast<int32_t>(text.size());
    SetInput(deflater, input, 0, 1000);
    CvObject* out = ByteArray(std::string(1 << 16, '\0'));
    std::string deflated;
    // Collects the output of each call, so that the pieces join into one stream whatever room each
    // call had.
    auto deflateInto = [&](int32_t count) {
        const NativeAnswer answer =
            Transfer(Java_java_util_zip_Deflater_deflate, deflater, out, 0, count);
        EXPECT_EQ(answer.exception, nullptr);
        deflated += Bytes(out, answer.asInt());
        return answer.asInt();
    };
    (void)deflateInto(1 << 16);
    // All input counts as taken, although zlib may still hold part of it back in its own buffers.
    EXPECT_EQ(Word(deflater, DLen), 0u);
    SetInput(deflater, input, 1000, half - 1000);
    (void)deflateInto(1 << 16);

    // The native learns of the change only through these two fields: the new level, and the flag
    // that it still has to be applied.
    Word(deflater, DLevel) = Z_BEST_COMPRESSION;
    Word(deflater, DSetParams) = 1;
    SetInput(deflater, input, half, half);
    // Room for one byte is far too little to flush what the old level still holds, so the change
    // cannot complete. The byte written is answered all the same, and the flag stays set.
    EXPECT_EQ(deflateInto(1), 1);
    EXPECT_EQ(Word(deflater, DSetParams), 1u);
    // The offset has moved past the first half, so bytes taken during the buffer error are counted
    // and not given to zlib a second time.
    EXPECT_GT(Word(deflater, DOff), static_cast<uint32_t>(half));
    // Repeats with ample room until the native clears the flag, and only then asks for the end of
    // the stream.
    while (Word(deflater, DSetParams))
        (void)deflateInto(1 << 16);
    Word(deflater, DFinish) = 1;
    for (int turns = 0; turns < 100 && !Word(deflater, DFinished); turns++)
        (void)deflateInto(1 << 16);
    EXPECT_EQ(Word(deflater, DFinished), 1u);
    // Offset and remaining length still add up to the end of the input, 200000.
    EXPECT_EQ(Word(deflater, DOff) + Word(deflater, DLen), 2u * text.size());
    // A single byte lost or doubled around the level change would break the stream or alter the
    // text.
    EXPECT_EQ(RawInflated(deflated), text + text);
}

TEST_F(ZipNativesTest, ChecksumsAreZlibsOverTheBytesGiven) {
    const std::string text = Text();
    CvObject* bytes = ByteArray(text);
    const auto count = static_cast<int32_t>(text.size());
    // The entries follow the order of checksums_. The start value is set by hand because no
    // constructor runs: 0 for CRC-32 and 1 for Adler-32.
    const struct {
        CvNativeFunction update;
        uLong expected;
        uint32_t start;
    } kinds[] = {
        {Java_java_util_zip_CRC32_update,
         crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(count)), 0},
        {Java_java_util_zip_Adler32_update,
         adler32(1, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(count)), 1},
    };
    for (size_t i = 0; i < 2; i++) {
        CvObject* checksum = cvAllocObject(checksums_[i], false, 0, nullptr);
        Word(checksum, 0) = kinds[i].start;
        // In two parts, the second of them empty.
        for (auto [offset, length] :
             {std::pair{0, 100}, std::pair{100, count - 100}, std::pair{count, 0}}) {
            // The pieces are bytes 0 to 100, the rest up to 8290, and an empty one at 8290. The
            // last starts exactly at the array's length, which is still allowed and leaves the
            // checksum as it was.
            EXPECT_EQ(Call(kinds[i].update, "([BII)V",
                           {RefArg(checksum), RefArg(bytes), IntArg(offset), IntArg(length)}, false)
                          .exception,
                      nullptr);
        }
        EXPECT_EQ(Word(checksum, 0), kinds[i].expected) << i;
    }

    // update1 takes the low byte of its int.
    CvObject* one = cvAllocObject(checksums_[0], false, 0, nullptr);
    CvObject* other = cvAllocObject(checksums_[0], false, 0, nullptr);
    // The int 0x1FF has the low byte 0xFF, so the result must equal that of an array holding this
    // one byte. Both objects start from 0, the value of a new object's word.
    Call(Java_java_util_zip_CRC32_update1, "(I)V", {RefArg(one), IntArg(0x1FF)}, false);
    Call(Java_java_util_zip_CRC32_update, "([BII)V",
         {RefArg(other), RefArg(ByteArray("\xFF")), IntArg(0), IntArg(1)}, false);
    EXPECT_EQ(Word(one, 0), Word(other, 0));
    // CRC-32 works on the inverted value: 0 becomes 0xFFFFFFFF, the byte 0xFF selects table entry
    // 0, which is 0, and the shift by 8 leaves 0x00FFFFFF. Inverted again, that is 0xFF000000.
    EXPECT_EQ(Word(one, 0), 0xFF000000u);
}

}  // namespace

// The natives of the drawing classes as Java calls them, over hand-made classes: what they raise
// for bad arguments, and what they store and draw for good ones.

#include <gtest/gtest.h>

#include "libjava/awt/draw/natives/native_records.h"
#include "offscreen_canvas.h"
#include "tests/libjava/host/lang/native_call_fixture.h"

// Calls the drawing natives on objects of small hand-made classes and checks the exception raised,
// the int fields written and the pixels left behind. The fixture defines the classes anew before
// each test, and an object reaches its native record through its int field "id", which reads 0
// while there is none. Drawing goes from a graphics object, bound by create1 to an offscreen
// image, into that image, and getPixels0 copies the result into a Java int array for comparison.
// Image stores are checked in the decoded buffer itself or by drawing the image. Records outlive
// the calls that made them, so teardown releases the handles before the base fixture goes.
CV_NATIVE(Java_com_corvel_awt_GImpl_create1);
CV_NATIVE(Java_com_corvel_awt_GImpl_fillRect);
CV_NATIVE(Java_com_corvel_awt_GImpl_drawPolyline);
CV_NATIVE(Java_com_corvel_awt_GImpl_fillPolygon);
CV_NATIVE(Java_com_corvel_awt_GImpl_getClipBounds0);
CV_NATIVE(Java_com_corvel_awt_GImpl_clipRect);
CV_NATIVE(Java_com_corvel_awt_GImpl_dispose);
CV_NATIVE(Java_com_corvel_awt_GImpl_drawImage0);
CV_NATIVE(Java_com_corvel_awt_ImageImpl_createBuffer0);
CV_NATIVE(Java_com_corvel_awt_ImageImpl_DCMsetPixels0);
CV_NATIVE(Java_com_corvel_awt_ImageImpl_ICMsetPixels0);
CV_NATIVE(Java_com_corvel_awt_ImageImpl_compact0);
CV_NATIVE(Java_com_corvel_awt_ImageImpl_flush0);
CV_NATIVE(Java_com_corvel_awt_OffImgImpl_getPixels0);
CV_NATIVE(Java_com_corvel_awt_OffImgImpl_create0);
CV_NATIVE(Java_com_corvel_awt_ImgPImpl_create);
CV_NATIVE(Java_com_corvel_awt_ImgPImpl_getColorModel0);
CV_NATIVE(Java_com_corvel_awt_ImgPImpl_progress0);

namespace {

constexpr const char* kIllegalArgument = "java/lang/IllegalArgumentException";
constexpr const char* kNullPointer = "java/lang/NullPointerException";
constexpr const char* kOutOfMemory = "java/lang/OutOfMemoryError";
constexpr const char* kIndexOutOfBounds = "java/lang/ArrayIndexOutOfBoundsException";

// Holds the hand-made classes and the helpers that make objects of them. The helpers report with
// EXPECT, so a failure inside one is recorded but the test carries on with the object it got.
class DrawingNatives : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        // The error class is defined only if the base fixture lacks it, because the tests compare
        // exceptions by class pointer and need Exception(name) to find one.
        for (const char* name : {kOutOfMemory})
            if (!Exception(name))
                Define({.name = name, .superclass = throwable_});
        graphicsClass_ = WithInts("com/corvel/awt/GImpl", {"id"});
        offscreenClass_ = WithInts("com/corvel/awt/OffImgImpl", {"id"});
        imageClass_ = WithInts("com/corvel/awt/ImageImpl", {"id"});
        producerClass_ = WithInts("com/corvel/awt/ImgPImpl", {"id", "cache", "sleepMs"});
        rectangleClass_ = WithInts("java/awt/Rectangle", {"x", "y", "width", "height"});
    }

    void TearDown() override {
        // Some tests never dispose or flush what they made. Without this release their records
        // would still be counted by a later test in the same process that expects no Image
        // handles.
        cvHandleReleaseAll();
        LangNativeTest::TearDown();
    }

    // Makes a class whose instance fields are all ints, one word each, in the order given. For
    // ImgPImpl that puts "id" in word 0, "cache" in word 1 and "sleepMs" in word 2, with three
    // instance words.
    CvClass* WithInts(const char* name, std::vector<const char*> fieldNames) {
        std::vector<FieldSpec> fields;
        for (uint32_t i = 0; i < fieldNames.size(); ++i)
            fields.push_back({fieldNames[i], "I", 0, i});
        CvClass* cls = Define({.name = name,
                               .superclass = object_,
                               .fields = fields,
                               .instanceWords = static_cast<uint32_t>(fields.size())});
        // The type list has one entry per instance word and must agree with the descriptors above.
        // Marking every word Int is right only because no reference field can be asked for here.
        cls->instanceTypes = cvRefOf(cvArenaNew<CvType>(fields.size()));
        std::fill_n(cls->instanceTypes.get(), fields.size(), CvType::Int);
        return cls;
    }

    CvObject* New(CvClass* cls) { return cvAllocObject(cls, false, 0, nullptr); }

    // Returns the field itself, not a copy, so tests can both set and read it. The name must be
    // one given to WithInts for the object's class, as the looked-up pointer is dereferenced at
    // once.
    static int32_t& Field(CvObject* object, const char* name) {
        return *cvAwtIntField(*object, name);
    }

    CvObject* Rectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
        CvObject* rectangle = New(rectangleClass_);
        Field(rectangle, "x") = x, Field(rectangle, "y") = y;
        Field(rectangle, "width") = w, Field(rectangle, "height") = h;
        return rectangle;
    }

    // The array length comes from the vector, so a test chooses how far a native may read or write
    // simply by how many values it passes.
    CvObject* Ints(std::vector<int32_t> values) {
        CvObject* array = cvAllocArray(CvTypeWord::of(CvType::Int),
                                       static_cast<int32_t>(values.size()), false, 0, nullptr);
        std::copy(values.begin(), values.end(), reinterpret_cast<int32_t*>(array->data()));
        return array;
    }

    /// An OffImgImpl with an offscreen image of its own, as create0 makes one for a component.
    CvObject* Offscreen(int32_t w, int32_t h, CvJavaRgb background) {
        // The record is built here and not by create0, which raises OutOfMemoryError when its
        // component is null, and these tests have no component to give.
        CvObject* object = New(offscreenClass_);
        auto record = std::make_unique<CvAwtImageRec>();
        record->kind = CvAwtImageRecKind::Offscreen;
        record->width = w;
        record->height = h;
        record->image = std::make_unique<CvAwtOffscreenImage>(w, h, background);
        // Storing moves the record out of this function. From here it is reached through the
        // object's handle, not through the local pointer.
        EXPECT_TRUE(cvAwtStoreRecord(*object, CvHandleKind::Image, std::move(record)));
        return object;
    }

    /// A GImpl drawing on the offscreen image.
    CvObject* GraphicsOn(CvObject* offscreen) {
        CvObject* graphics = New(graphicsClass_);
        // The component and the other graphics are null, which leaves the offscreen image as the
        // only thing to draw on.
        const NativeAnswer answer =
            Call(Java_com_corvel_awt_GImpl_create1,
                 "(Lcom/corvel/awt/OffImgImpl;Lcom/corvel/awt/CompImpl;Lcom/corvel/awt/GImpl;)V",
                 {RefArg(graphics), RefArg(offscreen), RefArg(nullptr), RefArg(nullptr)}, false);
        EXPECT_EQ(answer.exception, nullptr);
        EXPECT_NE(Field(graphics, "id"), 0);
        return graphics;
    }

    // Returns the pixels row by row, so (x, y) is at y * w + x. The array starts as zeros, and a
    // pixel the native skipped would show as 0, distinct from the opaque values the tests expect.
    std::vector<uint32_t> ReadBack(CvObject* offscreen, int32_t w, int32_t h) {
        CvObject* out = Ints(std::vector<int32_t>(static_cast<size_t>(w * h)));
        const NativeAnswer answer =
            Call(Java_com_corvel_awt_OffImgImpl_getPixels0, "([III)V",
                 {RefArg(offscreen), RefArg(out), IntArg(w), IntArg(h)}, false);
        EXPECT_EQ(answer.exception, nullptr);
        const auto* pixels = reinterpret_cast<const uint32_t*>(out->data());
        return {pixels, pixels + w * h};
    }

    CvClass* ExceptionOf(const NativeAnswer& answer) { return answer.exception; }

    CvClass* graphicsClass_ = nullptr;
    CvClass* offscreenClass_ = nullptr;
    CvClass* imageClass_ = nullptr;
    CvClass* producerClass_ = nullptr;
    CvClass* rectangleClass_ = nullptr;
};

// Shared by drawPolyline and fillPolygon: x array, y array, point count. The receiver is passed as
// the first argument but has no place in a descriptor.
constexpr const char* kPolyDescriptor = "([I[II)V";

TEST_F(DrawingNatives, DrawIntoAnOffscreenImageAndReadItBack) {
    // The background is given without alpha, yet reads back as opaque 0xFFFFFFFF.
    CvObject* offscreen = Offscreen(3, 2, 0xFFFFFF);
    EXPECT_EQ(ReadBack(offscreen, 3, 2), std::vector<uint32_t>(6, 0xFFFFFFFF));
    CvObject* graphics = GraphicsOn(offscreen);
    // No colour is set, so this also pins black as the starting colour. The rectangle at (1, 0), 2
    // wide and 1 high, covers indexes 1 and 2 of the six.
    Call(Java_com_corvel_awt_GImpl_fillRect, "(IIII)V",
         {RefArg(graphics), IntArg(1), IntArg(0), IntArg(2), IntArg(1)}, false);
    EXPECT_EQ(ReadBack(offscreen, 3, 2),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,
                                     0xFFFFFFFF}));

    // Reading 3 by 2 needs 6 elements and the array has 2, so the call must be refused.
    CvObject* small = Ints({0, 0});
    const NativeAnswer tooSmall =
        Call(Java_com_corvel_awt_OffImgImpl_getPixels0, "([III)V",
             {RefArg(offscreen), RefArg(small), IntArg(3), IntArg(2)}, false);
    EXPECT_EQ(tooSmall.exception, Exception(kIllegalArgument));

    Call(Java_com_corvel_awt_GImpl_dispose, "()V", {RefArg(graphics)}, false);
    EXPECT_EQ(Field(graphics, "id"), 0);
    // With its id back at 0 the graphics object draws nothing and raises nothing. The rectangle
    // covers the whole image, so a fill that still worked would turn pixel 0 black.
    const NativeAnswer afterDispose =
        Call(Java_com_corvel_awt_GImpl_fillRect, "(IIII)V",
             {RefArg(graphics), IntArg(0), IntArg(0), IntArg(3), IntArg(2)}, false);
    EXPECT_EQ(afterDispose.exception, nullptr);
    EXPECT_EQ(ReadBack(offscreen, 3, 2)[0], 0xFFFFFFFF);
}

TEST_F(DrawingNatives, RefusePolygonCountsPastTheirArrays) {
    CvObject* offscreen = Offscreen(4, 4, 0xFFFFFF);
    CvObject* graphics = GraphicsOn(offscreen);
    // The arrays differ in length on purpose, 3 against 4. A count of 4 fits one and overruns the
    // other, and swapping them in the second case shows that both lengths are checked.
    CvObject* xs = Ints({0, 3, 3});
    CvObject* ys = Ints({0, 0, 3, 3});
    // A null array raises even for a count of 1, while a count of zero or below is an empty shape:
    // nothing is drawn and nothing raised.
    const struct {
        CvNativeFunction native;
        CvObject* xs;
        CvObject* ys;
        int32_t count;
        const char* raised;
    } cases[] = {
        {Java_com_corvel_awt_GImpl_drawPolyline, xs, ys, 4, kIndexOutOfBounds},
        {Java_com_corvel_awt_GImpl_fillPolygon, ys, xs, 4, kIndexOutOfBounds},
        {Java_com_corvel_awt_GImpl_fillPolygon, xs, nullptr, 1, kNullPointer},
        {Java_com_corvel_awt_GImpl_fillPolygon, xs, ys, 0, nullptr},
        {Java_com_corvel_awt_GImpl_fillPolygon, xs, ys, -5, nullptr},
    };
    for (const auto& [native, x, y, count, raised] : cases) {
        const NativeAnswer answer =
            Call(native, kPolyDescriptor, {RefArg(graphics), RefArg(x), RefArg(y), IntArg(count)},
                 false);
        EXPECT_EQ(answer.exception, raised ? Exception(raised) : nullptr) << count;
    }
    // Checked once after the loop, since none of the cases may leave a mark, including the refused
    // ones whose first three points were readable.
    EXPECT_EQ(ReadBack(offscreen, 4, 4), std::vector<uint32_t>(16, 0xFFFFFFFF));
    // A count of 3 fits both arrays. The line runs (0,0), (3,0), (3,3), and index 3 is its corner
    // at (3,0).
    Call(Java_com_corvel_awt_GImpl_drawPolyline, kPolyDescriptor,
         {RefArg(graphics), RefArg(xs), RefArg(ys), IntArg(3)}, false);
    EXPECT_EQ(ReadBack(offscreen, 4, 4)[3], 0xFF000000);
}

TEST_F(DrawingNatives, AnswerTheClipInARectangle) {
    CvObject* graphics = GraphicsOn(Offscreen(4, 4, 0));
    // The nines are stale values, so the width of -1 below must have been written by the native.
    // It is the answer while no clip has been set.
    CvObject* bounds = Rectangle(9, 9, 9, 9);
    Call(Java_com_corvel_awt_GImpl_getClipBounds0, "(Ljava/awt/Rectangle;)V",
         {RefArg(graphics), RefArg(bounds)}, false);
    EXPECT_EQ(Field(bounds, "width"), -1);
    // The clip reaches down to y = 6 on an image 4 high, and is expected back unchanged: it is not
    // cut to the image.
    Call(Java_com_corvel_awt_GImpl_clipRect, "(IIII)V",
         {RefArg(graphics), IntArg(1), IntArg(2), IntArg(3), IntArg(4)}, false);
    Call(Java_com_corvel_awt_GImpl_getClipBounds0, "(Ljava/awt/Rectangle;)V",
         {RefArg(graphics), RefArg(bounds)}, false);
    EXPECT_EQ((std::array{Field(bounds, "x"), Field(bounds, "y"), Field(bounds, "width"),
                          Field(bounds, "height")}),
              (std::array{1, 2, 3, 4}));
    const NativeAnswer none =
        Call(Java_com_corvel_awt_GImpl_getClipBounds0, "(Ljava/awt/Rectangle;)V",
             {RefArg(graphics), RefArg(nullptr)}, false);
    EXPECT_EQ(none.exception, Exception(kNullPointer));
}

// After the rectangle and the pixel array come offset, scansize and four channel masks. The tests
// put alpha's mask first and 0xFF0000 last, and the drawing test shows that the latter selects
// red.
constexpr const char* kDirectDescriptor = "(Ljava/awt/Rectangle;[IIIIIII)V";

TEST_F(DrawingNatives, StoreProducedPixelsOnlyFromInsideTheArray) {
    CvObject* image = New(imageClass_);
    CvObject* white = Ints(std::vector<int32_t>(4, -1));
    // Stores into the one image with fixed masks, so the cases differ only in rectangle, array,
    // offset and scansize.
    const auto store = [&](CvObject* rectangle, CvObject* pixels, int32_t offset,
                           int32_t scansize) {
        return Call(Java_com_corvel_awt_ImageImpl_DCMsetPixels0, kDirectDescriptor,
                    {RefArg(image), RefArg(rectangle), RefArg(pixels), IntArg(offset),
                     IntArg(scansize), IntArg(static_cast<int32_t>(0xFF000000)), IntArg(0xFF),
                     IntArg(0xFF00), IntArg(0xFF0000)},
                    false);
    };
    EXPECT_EQ(store(Rectangle(0, 0, 2, 2), white, 0, 2).exception, nullptr) << "no buffer yet";
    Call(Java_com_corvel_awt_ImageImpl_createBuffer0, "(Lcom/corvel/awt/CompImpl;III)V",
         {RefArg(image), RefArg(nullptr), IntArg(2), IntArg(2), IntArg(0)}, false);
    ASSERT_NE(Field(image, "id"), 0);
    // Looks into the record directly to see single stored pixels. The references taken from it
    // hold only until flush0 releases the record at the end of the test.
    auto* record = cvAwtRecordOf<CvAwtImageRec>(image, CvHandleKind::Image);
    ASSERT_TRUE(record && record->image);
    auto& decoded = static_cast<CvAwtImage&>(*record->image);

    // Source index is offset + y * scansize + x. The last pixel needs 1 + 2 + 1 = 4 here and 0 + 3
    // + 1 = 4 in the next call, one past the array's last index, 3.
    EXPECT_EQ(store(Rectangle(0, 0, 2, 2), white, 1, 2).exception, Exception(kIllegalArgument));
    EXPECT_EQ(store(Rectangle(0, 0, 2, 2), white, 0, 3).exception, Exception(kIllegalArgument));
    // The first source pixel was in range in both calls, so a zero here shows that the bounds are
    // checked before anything is stored.
    EXPECT_EQ(decoded.pixels.Row<CvPixel565>(0)[0], 0);
    EXPECT_EQ(store(Rectangle(0, 0, 2, 2), nullptr, 0, 2).exception, Exception(kNullPointer));
    // Only (1,1) of this rectangle lies in the 2 by 2 image. Taken whole it would need index 4 * 2
    // + 4 = 12, so the array is measured against the part inside the image.
    EXPECT_EQ(store(Rectangle(1, 1, 5, 5), white, 0, 2).exception, nullptr);
    EXPECT_EQ(decoded.pixels.Row<CvPixel565>(1)[1], kWhite565);
    EXPECT_EQ(decoded.pixels.Row<CvPixel565>(0)[0], 0);

    CvObject* indexes = ByteArray(std::string("\x01\x02", 2));
    // The explicit length keeps the leading zero byte, at which a plain C string would end. The
    // table has entries 0 and 1, so the second pixel's index, 2, is past it.
    CvObject* table = ByteArray(std::string("\x00\xFF", 2));
    const NativeAnswer pastTable =
        Call(Java_com_corvel_awt_ImageImpl_ICMsetPixels0, "(Ljava/awt/Rectangle;[BII[B[B[B[BI)V",
             {RefArg(image), RefArg(Rectangle(0, 0, 2, 1)), RefArg(indexes), IntArg(0), IntArg(2),
              RefArg(table), RefArg(table), RefArg(table), RefArg(table), IntArg(2)},
             false);
    EXPECT_EQ(pastTable.exception, Exception(kIllegalArgument));

    Call(Java_com_corvel_awt_ImageImpl_compact0, "(Lcom/corvel/awt/CompImpl;)V",
         {RefArg(image), RefArg(nullptr)}, false);
    // The pixel at (1,1) was stored opaque, while (0,1) was never stored, so the image is neither
    // wholly opaque nor wholly empty.
    EXPECT_EQ(decoded.transparency, CvAwtTransparency::Masked);
    // The second round finds the id already 0 and must pass quietly, so flushing twice is allowed.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            Call(Java_com_corvel_awt_ImageImpl_flush0, "()V", {RefArg(image)}, false).exception,
            nullptr);
    EXPECT_EQ(Field(image, "id"), 0);
    EXPECT_EQ(cvHandleCount(CvHandleKind::Image), 0u);
}

TEST_F(DrawingNatives, DrawDecodedImagesWithTheirTransparency) {
    CvObject* offscreen = Offscreen(2, 1, 0x0000FF);
    CvObject* graphics = GraphicsOn(offscreen);
    CvObject* image = New(imageClass_);
    Call(Java_com_corvel_awt_ImageImpl_createBuffer0, "(Lcom/corvel/awt/CompImpl;III)V",
         {RefArg(image), RefArg(nullptr), IntArg(2), IntArg(1), IntArg(0)}, false);
    // The second pixel is white with alpha 0. If alpha were ignored it would come out white, but
    // the blue background must show through instead. compact0 is not called, so drawing has to
    // respect alpha without it.
    CvObject* pixels = Ints({static_cast<int32_t>(0xFFFF0000), 0x00FFFFFF});
    Call(Java_com_corvel_awt_ImageImpl_DCMsetPixels0, kDirectDescriptor,
         {RefArg(image), RefArg(Rectangle(0, 0, 2, 1)), RefArg(pixels), IntArg(0), IntArg(2),
          IntArg(static_cast<int32_t>(0xFF000000)), IntArg(0xFF), IntArg(0xFF00), IntArg(0xFF0000)},
         false);
    const NativeAnswer drawn = Call(
        Java_com_corvel_awt_GImpl_drawImage0, "(Lcom/corvel/awt/XrwImage;IIIII)V",
        {RefArg(graphics), RefArg(image), IntArg(0), IntArg(0), IntArg(-1), IntArg(-1), IntArg(0)},
        false);
    EXPECT_EQ(drawn.exception, nullptr);
    EXPECT_EQ(ReadBack(offscreen, 2, 1), (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF}));
}

TEST_F(DrawingNatives, RefuseImagesPastTheirMostPixelsAsOutOfMemory) {
    CvObject* image = New(imageClass_);
    const auto buffer = [&](int32_t w, int32_t h) {
        return Call(Java_com_corvel_awt_ImageImpl_createBuffer0, "(Lcom/corvel/awt/CompImpl;III)V",
                    {RefArg(image), RefArg(nullptr), IntArg(w), IntArg(h), IntArg(0)}, false);
    };
    // 32767 a side is the largest picture of the platform, and would take 3 GB with its alpha.
    EXPECT_EQ(buffer(32767, 32767).exception, Exception(kOutOfMemory));
    // The limit is on the product, not on a side: 4096 * 4096 = 16,777,216 pixels is accepted and
    // one more column is refused. The same object is used throughout, so a refusal must not stop a
    // later buffer.
    EXPECT_EQ(buffer(4097, 4096).exception, Exception(kOutOfMemory));
    EXPECT_EQ(buffer(4096, 4096).exception, nullptr);
    Call(Java_com_corvel_awt_ImageImpl_flush0, "()V", {RefArg(image)}, false);

    // The offscreen image has the same limit, but reports it by returning false, as there is no
    // Java call here to raise in. Constructing it does not fail; making the bitmap does.
    CvAwtOffscreenImage offscreen{4097, 4096, 0};
    EXPECT_FALSE(offscreen.MakeBitmap());
    EXPECT_FALSE(offscreen.isValid());
}

TEST_F(DrawingNatives, NeedAComponentOrABrowserToMakeTheirImages) {
    CvObject* offscreen = New(offscreenClass_);
    const NativeAnswer noComponent =
        Call(Java_com_corvel_awt_OffImgImpl_create0, "(Lcom/corvel/awt/CompImpl;II)V",
             {RefArg(offscreen), RefArg(nullptr), IntArg(4), IntArg(4)}, false);
    EXPECT_EQ(noComponent.exception, Exception(kOutOfMemory));

    // A failed create must leave both id and cache at 0, so that the later calls see a producer
    // without a decoder.
    CvObject* producer = New(producerClass_);
    const NativeAnswer noDecoder =
        Call(Java_com_corvel_awt_ImgPImpl_create, "()V", {RefArg(producer)}, false);
    EXPECT_EQ(noDecoder.exception, Exception(kOutOfMemory));
    EXPECT_EQ(Field(producer, "id"), 0);
    EXPECT_EQ(Field(producer, "cache"), 0);
    // Without a decoder the colour model is answered as 0, and progress0 accepts even a null
    // stream without raising.
    EXPECT_EQ(
        Call(Java_com_corvel_awt_ImgPImpl_getColorModel0, "()I", {RefArg(producer)}, false).asInt(),
        0);
    EXPECT_EQ(Call(Java_com_corvel_awt_ImgPImpl_progress0, "(Lcom/corvel/awt/ImageIS;)I",
                   {RefArg(producer), RefArg(nullptr)}, false)
                  .exception,
              nullptr);
}

}  // namespace

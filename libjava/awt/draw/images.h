#pragma once
// The images of the AWT: a decoded image, whose pixels an image producer delivers in a direct or
// an indexed colour model, and an offscreen image, which graphics contexts draw into. Both keep
// 5-6-5 pixels; a decoded image keeps its transparency beside them, first as an 8-bit alpha a
// pixel and, once complete and without partial alpha, as a 1-bit mask or nothing.

#include <cstdint>
#include <memory>
#include <span>

#include "libjava/awt/draw/device_context.h"
#include "libjava/awt/draw/surface.h"

/// Answers of the image and drawing operations; the positive ones are the peers' error codes,
/// which the natives raise.
enum class CvAwtDrawResult : int32_t {
    Done = 0,
    OutOfMemory = 2,
    NoContext = 3,    ///< an image without its device context
    BadArgument = 5,  ///< a range outside the array, the tables or the image's limits
    NotDrawn = -1,    ///< no room for a temporary buffer; nothing raised
};

/// The most pixels that a Java image may hold (a picture of 32 MB and 16 MB of alpha); a larger
/// one is not made, as when memory runs out, so that one call of an applet cannot take the
/// browser's memory.
inline constexpr int64_t kCvAwtImageMostPixels = int64_t{1} << 24;

/// What kind of image a CvAwtImageBase is.
enum class CvAwtImageKind : int32_t { Offscreen = 0, Decoded = 3 };

/// A decoded image's transparency.
enum class CvAwtTransparency : int32_t {
    Opaque = 0,   ///< compacted, every pixel opaque
    Masked = 1,   ///< compacted, with transparent pixels: the 1-bit mask exists
    Partial = 2,  ///< the 8-bit alpha is kept
};

/// A Java direct colour model: for each channel its mask, and from it the shift of the mask's
/// lowest set bit and the length of the run of set bits there.
struct CvColorChannel {
    int32_t shift = 0;
    int32_t bits = 0;
    uint32_t mask = 0;
};
struct CvColorModelInfo {
    CvColorChannel red, green, blue, alpha;
};
CvColorChannel cvColorChannelOf(uint32_t mask);
CvColorModelInfo cvColorModelOf(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

/// Where stored pixels go and come from: the rectangle (x, y, w, h) of the image, whose pixel
/// (x + col, y + row) is element offset + row x scansize + col of the source array.
struct CvPixelStore {
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t offset = 0;
    int32_t scansize = 0;
};

/// The tables of an indexed colour model, indexed by the pixel's value.
struct CvIndexTables {
    std::span<const uint8_t> alpha, blue, green, red;
};

struct CvAwtImageBase : CvAwtSurface {
    CvAwtImageBase(CvAwtImageKind kind, int32_t width, int32_t height);

    virtual CvAwtDrawResult setPixelsDirect(const CvPixelStore&, std::span<const int32_t>,
                                            const CvColorModelInfo&) {
        return CvAwtDrawResult::Done;
    }
    virtual CvAwtDrawResult setPixelsIndexed8(const CvPixelStore&, std::span<const uint8_t>,
                                              const CvIndexTables&) {
        return CvAwtDrawResult::Done;
    }
    virtual CvAwtDrawResult setPixelsIndexed32(const CvPixelStore&, std::span<const int32_t>,
                                               const CvIndexTables&) {
        return CvAwtDrawResult::Done;
    }
    /// The picture behind the image, or none.
    virtual const platform::Picture* getBitmap() { return nullptr; }
    /// The device context over the image's pixels, to copy from; none without pixels.
    virtual CvAwtDC* getMemoryDC() { return nullptr; }
    virtual bool isValid() const = 0;

    CvAwtImageKind kind;
    int32_t width;
    int32_t height;
    int32_t strideInPixels;
};

/// The pixels of an image produced by an image producer. Never a drawing target.
struct CvAwtImage : CvAwtImageBase {
    /// Filled with `background`, every pixel transparent; without pixels when there is no memory.
    CvAwtImage(int32_t width, int32_t height, CvPixel565 background);
    ~CvAwtImage() override;

    /// Store pixels of the rectangle, clipped to the image. BadArgument, before anything is
    /// stored, when the source reaches outside its array or an index outside a table.
    CvAwtDrawResult setPixelsDirect(const CvPixelStore& store, std::span<const int32_t> pixels,
                                    const CvColorModelInfo& model) override;
    CvAwtDrawResult setPixelsIndexed8(const CvPixelStore& store, std::span<const uint8_t> indexes,
                                      const CvIndexTables& tables) override;
    CvAwtDrawResult setPixelsIndexed32(const CvPixelStore& store, std::span<const int32_t> indexes,
                                       const CvIndexTables& tables) override;
    /// Once complete: without partial alpha, the 8-bit alpha gives way to a 1-bit mask (when a
    /// pixel is transparent) or to nothing.
    CvAwtDrawResult compact();
    /// The 1-bit mask, made from the 8-bit alpha when there is none yet (transparent pixels then
    /// turn black); none when neither exists.
    const uint8_t* getMaskDC();

    const platform::Picture* getBitmap() override { return pixels ? &pixels : nullptr; }
    CvAwtDC* getMemoryDC() override { return memoryDC.get(); }
    bool isValid() const override { return static_cast<bool>(pixels); }

    CvAwtTransparency transparency = CvAwtTransparency::Partial;
    platform::Picture pixels;
    std::unique_ptr<CvAwtDC> memoryDC;
    /// width x height bytes, 0 transparent to 255 opaque; none once compacted.
    std::unique_ptr<uint8_t[]> alpha;
    /// A set bit is transparent, the leftmost pixel in a byte's top bit; maskStride bytes a row.
    std::unique_ptr<uint8_t[]> mask;
    int32_t maskStride = 0;

private:
    /// Brings the 8-bit alpha back before pixels are stored into a compacted image.
    bool RebuildAlpha();
    template <typename Check, typename Convert>
    CvAwtDrawResult Store(const CvPixelStore& store, size_t sourceLength, Check&& check,
                          Convert&& convert);
};

/// An image that graphics contexts draw into; its picture is made on first use.
struct CvAwtOffscreenImage : CvAwtImageBase {
    CvAwtOffscreenImage(int32_t width, int32_t height, CvJavaRgb background);
    ~CvAwtOffscreenImage() override;

    CvAwtDC* acquireDC(CvAwtGraphics& graphics) override;
    void releaseDC(CvAwtGraphics& graphics) override;
    uint16_t* lockPixels(int32_t& strideInPixels, int32_t& height) override;
    const platform::Picture* getBitmap() override;
    CvAwtDC* getMemoryDC() override;
    bool isValid() const override { return memoryDC && bitmap; }

    /// Makes the picture, filled with the background; false without memory.
    bool MakeBitmap();

    platform::Picture bitmap;
    std::unique_ptr<CvAwtDC> memoryDC;
    CvJavaRgb background;
};

/// Reads w x h pixels from (x, y) of the image into `out` (w x h ints, row after row) as Java
/// ARGB, every pixel opaque and its non-zero channels' low bits filled.
CvAwtDrawResult cvAwtReadPixels(CvAwtOffscreenImage& image, std::span<int32_t> out, int32_t x,
                                int32_t y, int32_t w, int32_t h);

// The operations on a Java image's record, as the image natives use them.

/// Makes the record a decoded image of its size, filled with the component's background (black
/// without one). OutOfMemory when the image cannot be made; the record then holds none.
CvAwtDrawResult cvAwtCreateImageBuffer(CvAwtImageRec& record, const CvAwtWindowSurface* component,
                                       int32_t width, int32_t height);
/// Makes the record an offscreen image of that size with the component's background.
/// OutOfMemory without a component or without room for the pixels.
CvAwtDrawResult cvAwtCreateOffscreen(CvAwtImageRec& record, const CvAwtWindowSurface* component,
                                     int32_t width, int32_t height);
/// Deletes the record's image.
void cvAwtDeleteOffscreen(CvAwtImageRec& record);
void cvAwtImageFlush(CvAwtImageRec& record);
/// The stores and compaction of a decoded image; Done without one.
CvAwtDrawResult cvAwtImageSetPixelsDirect(CvAwtImageRec& record, const CvPixelStore& store,
                                          std::span<const int32_t> pixels,
                                          const CvColorModelInfo& model);
CvAwtDrawResult cvAwtImageSetPixelsIndexed8(CvAwtImageRec& record, const CvPixelStore& store,
                                            std::span<const uint8_t> indexes,
                                            const CvIndexTables& tables);
CvAwtDrawResult cvAwtImageSetPixelsIndexed32(CvAwtImageRec& record, const CvPixelStore& store,
                                             std::span<const int32_t> indexes,
                                             const CvIndexTables& tables);
CvAwtDrawResult cvAwtImageCompact(CvAwtImageRec& record);

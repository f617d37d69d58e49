#pragma once
// Host records that Java holds in an int: open files, zlib streams and sockets now; applets,
// connections, windows, fonts, images and clips as their natives arrive. None of them lies in the
// arena, so Java holds a handle to them instead: a slot index, the slot's generation and the
// record's kind, packed into one positive word. A handle whose record was released, or that names
// a record of another kind, finds nothing, so a forged or stale int from Java cannot reach the
// wrong record.
//
// The table belongs to the virtual machine's one thread and takes no lock.

#include <cstdint>

/// What a handle names. Each kind's natives check it on every look-up.
enum class CvHandleKind : uint8_t {
    None,
    File,           // a file of the file layer; its Java descriptor is the handle plus 1
    ZlibStream,     // the zlib stream of an Inflater or Deflater, its `strm`
    UrlConnection,  // a connection of the browser's network stack, a BLURLConn's `id`
    Socket,         // a TCP or UDP socket, in the `fd` of a FileDescriptor as it is
    HostLookup,     // a host look-up under way on a worker thread, while its native waits
    Applet,         // an applet of the page, its XAppletInfo's `infoId` and its events' x
    // The AWT's drawing records, released in this order: contexts before what they draw on.
    Graphics,     // a GImpl's graphics context, its `id`
    FontMetrics,  // an FMImpl's metrics, its `id`
    Font,         // a FontImpl's font, its `id`
    Image,        // an ImageImpl's or OffImgImpl's image record, XrwImage's `id`
    // An ImgPImpl's decoding: the browser's decode state in its `id`, freed before the record in
    // its `cache` that holds the browser's image context.
    ImageDecodeState,
    ImageProducer,
    NativeClassBytes,  // a class file in a native's memory, lent by JNI DefineClass
    AwtPeer,    // the native peer of an AWT component, its `id`; also the target of its events
    AwtWindow,  // a platform window, as the applet host and the peers hand it around
    AudioClip,  // an AudioC's native clip, its `id`
};

/// A handle as Java holds it: 0 is none. Every handle is positive, so handle + 1 never wraps.
struct CvHandle {
    int32_t word = 0;

    explicit operator bool() const { return word != 0; }
    bool operator==(const CvHandle&) const = default;
};

/// Called with the record when its handle is released by cvHandleReleaseAll.
using CvHandleReleaseFn = void (*)(void* record);

/// Records a live host record of `kind`; none when the table is full or `record` is null.
/// `release` is called only by cvHandleReleaseAll.
[[nodiscard]] CvHandle cvHandleNewRecord(CvHandleKind kind, void* record,
                                         CvHandleReleaseFn release);
/// The record of a live handle of `kind`; null for none, a stale handle or another kind.
void* cvHandleFindRecord(CvHandle handle, CvHandleKind kind);
/// Forgets a live handle of `kind` and answers its record, which the caller now owns and closes;
/// null, with nothing forgotten, when the handle finds nothing.
void* cvHandleTakeRecord(CvHandle handle, CvHandleKind kind);

/// The typed forms: `T*` is the record type of `kind`, and `Release` closes one.
template <typename T, void (*Release)(T*)>
[[nodiscard]] CvHandle cvHandleNew(CvHandleKind kind, T* record) {
    return cvHandleNewRecord(kind, record, [](void* held) { Release(static_cast<T*>(held)); });
}
template <typename T>
T* cvHandleFind(CvHandle handle, CvHandleKind kind) {
    return static_cast<T*>(cvHandleFindRecord(handle, kind));
}
template <typename T>
T* cvHandleTake(CvHandle handle, CvHandleKind kind) {
    return static_cast<T*>(cvHandleTakeRecord(handle, kind));
}

/// How many handles of `kind` are live.
uint32_t cvHandleCount(CvHandleKind kind);

/// Releases every live record, kind by kind in the order of CvHandleKind, and empties the table.
/// Tear-down calls it, since Java finalisers do not run at exit.
void cvHandleReleaseAll();

// The input is one class file of an applet, taken as classcheck takes it: read and checked into a
// loader of its own whose parent holds the class library, then linked, laid out, verified and
// prepared against the library's classes; and once more into a loader without the library, as
// classcheck --fresh-loader takes it.
#include <cstdlib>
#include <span>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/link/direct_loader.h"
#include "libjava/kernel/vm/memory/arena.h"

namespace {

/// The class library's loader, set up once: its classes come from the image, all prepared.
CvDirectLoader* Library() {
    static CvDirectLoader library;
    static const bool ready = [] {
        if (!cvArenaReserve() || cvPlaceRomImage(cvEmbeddedRomImage()) != CvJavaError::Done ||
            cvInitHeap(0) != CvJavaError::Done || cvInitSymbols() != CvJavaError::Done)
            return false;
        cvInitDirectLoader(library, *cvRomLoader(), nullptr, nullptr, CvRootClass::Accepted);
        return true;
    }();
    if (!ready)
        std::abort();
    return &library;
}

}  // namespace

namespace {

/// Defines the class into a new loader over `parent` (or none) and prepares it.
void CheckInNewLoader(std::span<const uint8_t> file, CvDirectLoader* parent, CvRootClass root) {
    CvClassLoader* record = cvArenaNew<CvClassLoader>();
    if (!record)
        std::abort();
    CvDirectLoader loader;
    cvInitDirectLoader(loader, *record, parent, nullptr, root);
    CvClass* defined = nullptr;
    // Done or a Java error: both are answers; only a crash or a sanitizer report is a finding.
    if (cvDirectDefine(loader, file, kNoSymbol, defined) == CvJavaError::Done)
        (void)cvDirectPrepare(loader, *defined);
    cvFreeDirectLoader(loader);
    cvArenaFree(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span file{data, size};
    CheckInNewLoader(file, Library(), CvRootClass::Refused);
    // Alone in a loader of its own, a class may be the root class, whose checks differ.
    CheckInNewLoader(file, nullptr, CvRootClass::Accepted);
    return 0;
}

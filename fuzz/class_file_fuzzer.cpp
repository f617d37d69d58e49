// The input is one class file of an applet, taken as classcheck takes it: read and checked into a
// loader of its own whose parent holds the class library, then linked, laid out, verified and
// prepared against the library's classes.
#include <cstdlib>
#include <span>

#include "libjava/kernel/vm/arena.h"
#include "libjava/kernel/vm/heap.h"
#include "libjava/kernel/vm/link/direct_loader.h"
#include "libjava/kernel/vm/rom_image.h"
#include "libjava/kernel/vm/symbols.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CvDirectLoader* library = Library();
    CvClassLoader* record = cvArenaNew<CvClassLoader>();
    if (!record)
        std::abort();
    CvDirectLoader applet;
    cvInitDirectLoader(applet, *record, library, nullptr, CvRootClass::Refused);
    CvClass* defined = nullptr;
    if (cvDirectDefine(applet, std::span{data, size}, kNoSymbol, defined) == CvJavaError::Done) {
        // Done or a Java error: both are answers; only a crash or a sanitizer report is a finding.
        (void)cvDirectPrepare(applet, *defined);
    }
    cvFreeDirectLoader(applet);
    cvArenaFree(record);
    return 0;
}

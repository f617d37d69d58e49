// Checking class files as the Java plug-in checks an applet's: read, checked, laid out, verified
// and prepared, with no Java run. The class library's own files come as if from the network, into
// a loader of their own; the cost must grow with the classes and with the code, never faster.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/link/direct_loader.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/opcodes.h"
#include "tests/libjava/kernel/vm/class_file_builder.h"

namespace {

namespace fs = std::filesystem;
using classfile_test::ByteVector;
using classfile_test::ClassFileBuilder;

/// The larger run checks the library this many times over, each copy in a loader of its own, all
/// living until the end.
constexpr int kLibraryCopies = 4;
/// Four times the classes or the code may take at most this many times as long.
constexpr double kMostCheckGrowth = 4.5;
/// Classes of the generated applet: the larger has four times as many, all in one loader.
constexpr uint32_t kAppletClasses = 400;
constexpr uint32_t kClassGrowth = 4;
/// Branches of the generated long method: the larger has four times as many, and its code stays
/// under the 65,535 bytes that a method may hold.
constexpr uint32_t kShortMethodBranches = 1'000;
constexpr uint32_t kMethodGrowth = 4;
/// The code of one branch of the long method, and the return that ends the method.
constexpr uint32_t kBranchBytes = 15;
constexpr uint32_t kReturnBytes = 1;
/// The class of the long method is checked this many times a run, so that a run is long enough to
/// time.
constexpr int kLongMethodChecks = 8;

/// Class files in memory by class name, read from a folder or generated.
struct ClassFiles : CvClassBytes {
    std::map<std::string, ByteVector, std::less<>> files;

    ClassFiles() { find = &Find; }

    static bool Find(CvClassBytes& self, std::string_view name, std::vector<uint8_t>& bytes) {
        const auto& files = static_cast<ClassFiles&>(self).files;
        const auto found = files.find(name);
        if (found == files.end())
            return false;
        bytes = found->second;
        return true;
    }
};

ClassFiles ReadLibrary() {
    ClassFiles library;
    const fs::path root = LIBRARY_CLASS_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".class")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string name = entry.path().lexically_relative(root).replace_extension().string();
        library.files[name].assign(std::istreambuf_iterator<char>(in), {});
    }
    return library;
}

/// The class library's loader, set up once for the process: its classes come from the image, all
/// prepared. Null when the virtual machine cannot be set up.
CvDirectLoader* ImageLoader() {
    static CvDirectLoader image;
    static const bool ready = [] {
        if (!cvArenaReserve() || cvPlaceRomImage(cvEmbeddedRomImage()) != CvJavaError::Done ||
            cvInitHeap(0) != CvJavaError::Done || cvInitSymbols() != CvJavaError::Done)
            return false;
        cvInitDirectLoader(image, *cvRomLoader(), nullptr, nullptr, CvRootClass::Accepted);
        return true;
    }();
    return ready ? &image : nullptr;
}

/// A direct loader over a native loader record of its own, freed with it.
struct OwnLoader {
    CvDirectLoader loader;
    CvClassLoader* record = cvArenaNew<CvClassLoader>();

    OwnLoader(CvDirectLoader* parent, CvClassBytes* bytes, CvRootClass root) {
        cvInitDirectLoader(loader, *record, parent, bytes, root);
    }
    ~OwnLoader() {
        cvFreeDirectLoader(loader);
        cvArenaFree(record);
    }
    OwnLoader(const OwnLoader&) = delete;
    OwnLoader& operator=(const OwnLoader&) = delete;
};

/// Defines every file into the loader, then prepares each; the number that came out prepared.
size_t CheckAll(CvDirectLoader& loader, const ClassFiles& files) {
    std::vector<CvClass*> defined;
    for (const auto& [name, bytes] : files.files) {
        CvClass* cls = nullptr;
        if (cvDirectDefine(loader, bytes, kNoSymbol, cls) == CvJavaError::Done)
            defined.push_back(cls);
    }
    return std::ranges::count_if(
        defined, [&](CvClass* cls) { return cvDirectPrepare(loader, *cls) == CvJavaError::Done; });
}

/// The library checked `copies` times, each copy in a fresh loader of its own; every class file
/// of every copy must come out prepared.
bool CheckLibrary(ClassFiles& library, int copies) {
    std::vector<std::unique_ptr<OwnLoader>> loaders;
    bool allPrepared = true;
    for (int copy = 0; copy < copies; copy++) {
        loaders.push_back(std::make_unique<OwnLoader>(nullptr, &library, CvRootClass::Accepted));
        allPrepared &= CheckAll(loaders.back()->loader, library) == library.files.size();
    }
    return allPrepared;
}

void Put(ByteVector& code, CvOp op) {
    code.push_back(static_cast<uint8_t>(op));
}

void PutWide(ByteVector& code, CvOp op, int32_t operand) {
    Put(code, op);
    code.push_back(static_cast<uint8_t>(operand >> 8));
    code.push_back(static_cast<uint8_t>(operand));
}

std::string AppletClassName(uint32_t number) {
    return "applet/Part" + std::to_string(number);
}

/// A class of a generated applet: a constructor, a field of the class before it and a method that
/// calls that class's method, so that each class names another of its loader.
ByteVector AppletClass(uint32_t number) {
    const std::string name = AppletClassName(number);
    const std::string before = AppletClassName(number == 0 ? 0 : number - 1);
    ClassFileBuilder b(name);
    const uint16_t objectInit = b.methodRef("java/lang/Object", "<init>", "()V");
    const uint16_t callBefore = b.methodRef(before, "step", "(I)I");
    const uint16_t access = classfile_test::kPublic | classfile_test::kStatic;
    b.field(classfile_test::kPublic, "before", "L" + before + ";");
    ByteVector init;
    Put(init, CvOp::Aload0);
    PutWide(init, CvOp::Invokespecial, objectInit);
    Put(init, CvOp::Return);
    b.method(classfile_test::kPublic, "<init>", "()V").attributes.push_back(b.code(1, 1, init));
    // step(n) is n when n is 0, else the step of the class before with n - 1.
    ByteVector step;
    Put(step, CvOp::Iload0);
    constexpr int32_t kToEnd = 10;
    PutWide(step, CvOp::Ifeq, kToEnd);
    Put(step, CvOp::Iload0);
    Put(step, CvOp::Iconst1);
    Put(step, CvOp::Isub);
    PutWide(step, CvOp::Invokestatic, callBefore);
    Put(step, CvOp::Ireturn);
    Put(step, CvOp::Iload0);
    Put(step, CvOp::Ireturn);
    constexpr uint16_t kStack = 2;
    b.method(access, "step", "(I)I").attributes.push_back(b.code(kStack, 1, step));
    return b.build();
}

ClassFiles AppletClasses(uint32_t count) {
    ClassFiles applet;
    for (uint32_t i = 0; i < count; i++)
        applet.files[AppletClassName(i)] = AppletClass(i);
    return applet;
}

/// The generated applet's classes defined into one loader against the library and prepared.
bool CheckApplet(CvDirectLoader& library, ClassFiles& applet) {
    OwnLoader loader(&library, &applet, CvRootClass::Refused);
    return CheckAll(loader.loader, applet) == applet.files.size();
}

/// A class whose static method `run(ILjava/lang/Object;)V` holds `branches` times: a test of the
/// int, a reference or null stored into a local on the two ways, and a call with the merged
/// local, so that each branch is a merge for the verifier and a point for the reference maps.
ByteVector LongMethodClass(uint32_t branches) {
    ClassFileBuilder b("LongMethod");
    const uint16_t touch = b.methodRef("LongMethod", "touch", "(Ljava/lang/Object;)V");
    // iload_0, ifeq (at 1), aload_1, astore_2, goto (at 6); aconst_null (at 9), astore_2;
    // aload_2 (at 11), invokestatic (at 12): kBranchBytes in all.
    constexpr int32_t kToNull = 8;
    constexpr int32_t kToCall = 5;
    ByteVector code;
    for (uint32_t i = 0; i < branches; i++) {
        Put(code, CvOp::Iload0);
        PutWide(code, CvOp::Ifeq, kToNull);
        Put(code, CvOp::Aload1);
        Put(code, CvOp::Astore2);
        PutWide(code, CvOp::Goto, kToCall);
        Put(code, CvOp::AconstNull);
        Put(code, CvOp::Astore2);
        Put(code, CvOp::Aload2);
        PutWide(code, CvOp::Invokestatic, touch);
    }
    Put(code, CvOp::Return);
    constexpr uint16_t kStack = 1;
    constexpr uint16_t kLocals = 3;
    const uint16_t access = classfile_test::kPublic | classfile_test::kStatic;
    b.method(access, "run", "(ILjava/lang/Object;)V")
        .attributes.push_back(b.code(kStack, kLocals, code));
    b.method(access, "touch", "(Ljava/lang/Object;)V")
        .attributes.push_back(b.code(0, 1, classfile_test::kReturnOnly));
    return b.build();
}

/// Checks the class of the long method against the library, as an applet's; true when prepared.
bool CheckLongMethod(CvDirectLoader& library, const ByteVector& file) {
    bool prepared = true;
    for (int i = 0; i < kLongMethodChecks; i++) {
        OwnLoader applet(&library, nullptr, CvRootClass::Refused);
        CvClass* cls = nullptr;
        prepared &= cvDirectDefine(applet.loader, file, kNoSymbol, cls) == CvJavaError::Done &&
                    cvDirectPrepare(applet.loader, *cls) == CvJavaError::Done;
    }
    return prepared;
}

}  // namespace

BENCH(java) {
    CvDirectLoader* image = ImageLoader();
    if (!image) {
        std::printf("  the virtual machine cannot be set up\n");
        return;
    }
    ClassFiles library = ReadLibrary();
    bool ok = CheckLibrary(library, 1);
    const std::string files = std::to_string(library.files.size()) + " classes";
    bench::Value("check the library's " + files + ", fresh loader",
                 bench::Time([&] { ok &= CheckLibrary(library, 1); }));
    bench::Growth(
        "4x the classes: the library in 4 fresh loaders",
        [&] { ok &= CheckLibrary(library, kLibraryCopies); },
        [&] { ok &= CheckLibrary(library, 1); }, kMostCheckGrowth);

    ClassFiles fewClasses = AppletClasses(kAppletClasses);
    ClassFiles manyClasses = AppletClasses(kAppletClasses * kClassGrowth);
    bench::Growth(
        "4x the classes of one applet, " + std::to_string(manyClasses.files.size()) +
            " in one loader",
        [&] { ok &= CheckApplet(*image, manyClasses); },
        [&] { ok &= CheckApplet(*image, fewClasses); }, kMostCheckGrowth);

    const ByteVector shortMethod = LongMethodClass(kShortMethodBranches);
    const ByteVector longMethod = LongMethodClass(kShortMethodBranches * kMethodGrowth);
    bench::Growth(
        "4x the code of one method, " +
            std::to_string(kShortMethodBranches * kMethodGrowth * kBranchBytes + kReturnBytes) +
            " bytes",
        [&] { ok &= CheckLongMethod(*image, longMethod); },
        [&] { ok &= CheckLongMethod(*image, shortMethod); }, kMostCheckGrowth);
    if (!ok)
        std::printf("  FAILED: a class did not check\n");
}

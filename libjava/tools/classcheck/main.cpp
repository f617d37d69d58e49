// classcheck [--classpath DIR]... [--fresh-loader] FILE.class...: reads, checks, lays out and
// verifies each class file as the virtual machine does for a class of an applet, and prints one
// line for each: "ok NAME", or the Java error that the virtual machine would raise, its class and
// message. Other classes are found in the pre-linked class library, then in the class path
// (several folders, or one list of folders separated by ':'). With --fresh-loader the files and
// the class path make a loader of their own, without the library's image: the library's own class
// files check that way. The exit status is 0 when every file is ok, 1 when one is not, 64 for a bad
// command.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/link/direct_loader.h"
#include "libjava/kernel/vm/memory/arena.h"

namespace {

enum ExitStatus : int {
    kExitOk = 0,
    kExitClassFailed = 1,
    kExitUsage = 64,
};

constexpr char kUsage[] = "usage: classcheck [--classpath DIR]... [--fresh-loader] FILE.class...\n";

struct Options {
    std::vector<std::filesystem::path> classPath;
    std::vector<std::filesystem::path> files;
    bool freshLoader = false;
};

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

/// Class files by name under a list of folders, the first folder that has one winning.
struct FolderBytes : CvClassBytes {
    std::vector<std::filesystem::path> folders;

    explicit FolderBytes(std::vector<std::filesystem::path> list) : folders(std::move(list)) {
        find = &Find;
    }

    static bool Find(CvClassBytes& self, std::string_view name, std::vector<uint8_t>& bytes) {
        // A name is a class's, never a path: nothing may climb out of the folders.
        if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/')
            return false;
        for (const auto& folder : static_cast<FolderBytes&>(self).folders) {
            const std::filesystem::path path = folder / (std::string{name} + ".class");
            if (std::filesystem::is_regular_file(path) && ReadFile(path, bytes))
                return true;
        }
        return false;
    }
};

void AddClassPath(std::string_view list, Options& options) {
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string_view::npos)
            end = list.size();
        if (end > start)
            options.classPath.emplace_back(std::string{list.substr(start, end - start)});
        start = end + 1;
    }
}

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i++) {
        const std::string_view argument = argv[i];
        if (argument == "--classpath" && i + 1 < argc)
            AddClassPath(argv[++i], options);
        else if (argument == "--fresh-loader")
            options.freshLoader = true;
        else if (argument.starts_with("--"))
            return false;
        else
            options.files.emplace_back(argument);
    }
    return !options.files.empty();
}

void PrintFailure(const CvLoadFailure& failure) {
    const char* errorClass = cvJavaErrorClassName(failure.error);
    if (failure.message.empty())
        std::printf("%s\n", errorClass);
    else
        std::printf("%s: %s\n", errorClass, failure.message.c_str());
}

/// A file that was defined, or the failure that its definition met.
struct Checked {
    CvClass* cls = nullptr;
    CvLoadFailure failure;
};

int CheckFiles(const Options& options) {
    FolderBytes classPathBytes(options.classPath);
    // The image's classes are found in the library's loader record as they are, all prepared.
    CvDirectLoader library;
    cvInitDirectLoader(library, *cvRomLoader(), nullptr, nullptr, CvRootClass::Accepted);
    CvClassLoader* record = cvArenaNew<CvClassLoader>();
    if (!record) {
        std::fprintf(stderr, "classcheck: out of memory\n");
        return kExitClassFailed;
    }
    CvDirectLoader applet;
    cvInitDirectLoader(applet, *record, options.freshLoader ? nullptr : &library, &classPathBytes,
                       options.freshLoader ? CvRootClass::Accepted : CvRootClass::Refused);

    // Every file is defined before any is linked, as the files of one code base would be there
    // for each other.
    std::vector<Checked> checked(options.files.size());
    for (size_t i = 0; i < options.files.size(); i++) {
        std::vector<uint8_t> bytes;
        if (!ReadFile(options.files[i], bytes)) {
            checked[i].failure = {CvJavaError::NoClassDefFoundError,
                                  options.files[i].string() + ": cannot be read"};
            continue;
        }
        if (cvDirectDefine(applet, bytes, kNoSymbol, checked[i].cls) != CvJavaError::Done) {
            checked[i].failure = applet.failure;
            if (checked[i].failure.message.empty())
                checked[i].failure.message = options.files[i].string();
        }
    }
    int status = kExitOk;
    for (Checked& file : checked) {
        if (file.cls && cvDirectPrepare(applet, *file.cls) != CvJavaError::Done)
            file.failure = applet.failure;
        if (file.failure.error != CvJavaError::Done) {
            PrintFailure(file.failure);
            status = kExitClassFailed;
        } else {
            std::printf("ok %s\n", std::string{cvClassNameText(*file.cls)}.c_str());
        }
    }
    cvFreeDirectLoader(applet);
    cvFreeDirectLoader(library);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (!cvArenaReserve() || cvPlaceRomImage(cvEmbeddedRomImage()) != CvJavaError::Done ||
        cvInitHeap(0) != CvJavaError::Done || cvInitSymbols() != CvJavaError::Done) {
        std::fprintf(stderr, "classcheck: the virtual machine cannot be set up\n");
        return kExitClassFailed;
    }
    const int status = CheckFiles(options);
    cvFreeSymbols();
    cvFreeHeap();
    cvForgetRomImage();
    return status;
}

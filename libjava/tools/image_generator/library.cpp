#include "libjava/tools/image_generator/library.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/tools/image_generator/generator_failure.h"

namespace {

// The symbols of a whole library stay on the heap until the image is written.
constexpr uint32_t kHeapBytes = 64u << 20;
constexpr char kClassFileSuffix[] = ".class";
constexpr char kFirstClassOfTheChain[] = "java/lang/ClassLoader";

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        FailGeneration("cannot read " + path.string());
    return bytes;
}

/// The library's class files, by the class names that their places give them. A name that
/// another class asks for and that none of them has is not in the library.
struct LibraryFiles : CvClassBytes {
    std::map<std::string, std::filesystem::path, std::less<>> paths;

    LibraryFiles() { find = &Find; }

    static bool Find(CvClassBytes& self, std::string_view name, std::vector<uint8_t>& bytes) {
        const auto& paths = static_cast<LibraryFiles&>(self).paths;
        const auto found = paths.find(name);
        if (found == paths.end())
            return false;
        bytes = ReadFile(found->second);
        return true;
    }
};

LibraryFiles ListClassFiles(const std::string& folder) {
    LibraryFiles files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != kClassFileSuffix)
            continue;
        std::filesystem::path name = it->path().lexically_relative(folder);
        name.replace_extension();
        files.paths.emplace(name.generic_string(), it->path());
    }
    if (error)
        FailGeneration("cannot list " + folder + ": " + error.message());
    return files;
}

// The chain in the image's order; Class slot i is chain position i.
void OrderChain(Library& library) {
    std::map<std::string, CvClass*> byName;
    for (CvClass* c = cvRomLoader()->classes.get(); c; c = c->next.get())
        byName.emplace(ClassName(*c), c);
    const auto first = byName.find(kFirstClassOfTheChain);
    if (first == byName.end())
        FailGeneration(std::string("the library has no ") + kFirstClassOfTheChain);
    library.classes.push_back(first->second);
    byName.erase(first);
    for (const auto& [name, record] : byName)
        library.classes.push_back(record);
    CvRef<CvClass> next;
    for (size_t i = library.classes.size(); i-- > 0;) {
        CvClass& cls = *library.classes[i];
        cls.classSlot = static_cast<int16_t>(i);
        cls.next = next;
        next = cvRefOf(&cls);
    }
    cvRomLoader()->classes = next;
    cvForgetClassIndex(*cvRomLoader());
}

}  // namespace

void StartVirtualMachine() {
    if (!cvArenaReserve() || cvInitHeap(kHeapBytes) != CvJavaError::Done ||
        cvInitSymbols() != CvJavaError::Done)
        FailGeneration("cannot set up the virtual machine's arena, heap and symbols");
}

std::string SymbolText(CvSymbolId id) {
    const char* text = cvSymbolText(id);
    return text ? text : "";
}

std::string Utf8Text(const CvClass& cls, uint32_t index) {
    return std::string(cvPoolText(cls, index));
}

std::string ClassName(const CvClass& cls) {
    return std::string(cvClassNameText(cls));
}

std::string FailureText(const CvLoadFailure& failure) {
    std::string text = cvJavaErrorClassName(failure.error);
    if (!failure.message.empty())
        text += ": " + failure.message;
    return text;
}

void ReadLibrary(const std::string& folder, Library& library) {
    // The loader reads class files through it for as long as the generator runs.
    static LibraryFiles files;
    files = ListClassFiles(folder);
    if (files.paths.size() > kMaxImageClasses)
        FailGeneration("the library has " + std::to_string(files.paths.size()) +
                       " classes, more than an image holds");
    cvInitDirectLoader(library.loader, *cvRomLoader(), nullptr, &files, CvRootClass::Accepted);
    // Every file is defined before any is linked, so that a class finds the one it names
    // whatever the order of the files.
    std::vector<CvClass*> defined;
    for (const auto& [name, path] : files.paths) {
        CvClass* cls = nullptr;
        if (cvFindLoaderClass(*cvRomLoader(), name.c_str()))
            continue;
        if (cvDirectDefine(library.loader, ReadFile(path), cvMakeSymbol(name), cls) !=
            CvJavaError::Done)
            FailGeneration(path.string() + ": " + FailureText(library.loader.failure));
        defined.push_back(cls);
    }
    for (CvClass* cls : defined) {
        if (cvDirectPrepare(library.loader, *cls) != CvJavaError::Done)
            FailGeneration(ClassName(*cls) + ": " + FailureText(library.loader.failure));
    }
    OrderChain(library);
}

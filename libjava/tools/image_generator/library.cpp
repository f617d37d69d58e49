#include "libjava/tools/image_generator/library.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "libjava/kernel/vm/arena.h"
#include "libjava/kernel/vm/class_lookup.h"
#include "libjava/kernel/vm/classfile/class_format_check.h"
#include "libjava/kernel/vm/classfile/class_parser.h"
#include "libjava/kernel/vm/heap.h"
#include "libjava/kernel/vm/symbols.h"
#include "libjava/tools/image_generator/generator_failure.h"

namespace {

// The symbols of a whole library stay on the heap until the image is written.
constexpr uint32_t kHeapBytes = 64u << 20;
constexpr char kClassFileSuffix[] = ".class";
constexpr char kFirstClassOfTheChain[] = "java/lang/ClassLoader";

CvClass* FindLibraryClass(CvClassSource&, CvClass*, std::string_view name) {
    return cvFindLoaderClass(*cvRomLoader(), std::string(name).c_str());
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.eof() && !in)
        FailGeneration("cannot read " + path.string());
    return bytes;
}

CvClass* ParseClassFile(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    // The checker's message goes to the virtual machine's trace, which discards it: ask for it
    // here, where a person reads it.
    std::array<char, kFormatMessageBytes> message{};
    if (cvCheckClassFormat(nullptr, bytes, message) != CvFormatResult::Ok)
        FailGeneration(path.string() + ": " + message.data());
    auto* record = cvArenaNew<CvClass>();
    if (!record)
        FailGeneration("out of memory");
    record->access.set(CvClassAccess::RunTimeRecord);
    record->loader = cvRefOf(cvRomLoader());
    const CvJavaError parsed =
        cvParseClassBuffer(*record, bytes.data(), static_cast<uint32_t>(bytes.size()), kNoSymbol);
    if (parsed != CvJavaError::Done)
        FailGeneration(path.string() + ": " + JavaErrorName(static_cast<int>(parsed)));
    return record;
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
    if (index == 0 || index >= cls.constantPoolCount || cls.cpTag(index) != CvCpTag::Utf8)
        return "";
    return SymbolText(cls.cpEntry(index));
}

std::string ClassName(const CvClass& cls) {
    return Utf8Text(cls, cls.nameIndex);
}

void ReadLibrary(const std::string& folder, Library& library) {
    library.source.findClass = FindLibraryClass;
    std::map<std::string, CvClass*> byName;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != kClassFileSuffix)
            continue;
        CvClass* record = ParseClassFile(it->path());
        if (!byName.emplace(ClassName(*record), record).second)
            FailGeneration(it->path().string() + ": a second class named " + ClassName(*record));
    }
    if (error)
        FailGeneration("cannot list " + folder + ": " + error.message());
    if (byName.size() > kMaxImageClasses)
        FailGeneration("the library has " + std::to_string(byName.size()) +
                       " classes, more than an image holds");
    const auto first = byName.find(kFirstClassOfTheChain);
    if (first == byName.end())
        FailGeneration(std::string("the library has no ") + kFirstClassOfTheChain);
    library.classes.push_back(first->second);
    byName.erase(first);
    for (const auto& [name, record] : byName)
        library.classes.push_back(record);

    CvClassLoader& rom = *cvRomLoader();
    for (size_t i = library.classes.size(); i-- > 0;) {
        CvClass& cls = *library.classes[i];
        cls.classSlot = static_cast<int16_t>(i);
        cvPushLoaderClass(rom, cls);
    }
}

/*
 * Finds plug-in libraries, registers them with the plug-in host, and supplies the callbacks that
 * load and unload them. Gathering the registration data runs no code of the library: the file is
 * read as bytes, one ELF section is picked out, and the version resource in it is parsed for
 * names, MIME types and suffixes. The load callback opens the library and starts it; the unload
 * callback shuts it down and closes it. The parsers hand views of the same bytes from one to the
 * next, so those bytes must outlive the blocks. The last functions locate the bundled plug-ins.
 */
#include "shell/app/plugin_libraries.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "base/strings/bytes.h"
#include "base/strings/str.h"
#include "core/plugin/plugin_host.h"
#include "platform/files.h"
#include "port/device_paths.h"
#include "shell/app/paths.h"
#include "shell/frame/message_box.h"

/// A loaded library, as the plug-in host holds it.
struct TPluginModule {
    void* library = nullptr;
};

namespace {

constexpr std::string_view kSharedObjectSuffix = ".so";
constexpr std::string_view kRootKey = "VS_VERSION_INFO";
constexpr std::string_view kStringFileInfo = "StringFileInfo";
constexpr std::string_view kStringPrefix = "\\StringFileInfo\\";
constexpr std::string_view kLanguage = "040904e4";
constexpr size_t kLanguageLength = 8;
constexpr uint16_t kTextValue = 1;
constexpr size_t kBlockAlignment = 4;
constexpr size_t kBlockHeaderSize = 6;
constexpr size_t kBlockValueLengthField = 2;
constexpr size_t kBlockTypeField = 4;
// Keys and text values are UTF-16, little-endian.
constexpr size_t kUnitSize = sizeof(char16_t);
constexpr uint16_t kFirstNonAscii = 0x80;

// ELF: the section headers and their names tell where the registration section lies.
constexpr std::string_view kElfMagic =
    "\x7f"
    "ELF";
constexpr uint8_t kElfClass64 = 2;
constexpr uint8_t kElfLittleEndian = 1;
constexpr size_t kElfClassOffset = 4;
constexpr size_t kElfDataOffset = 5;
constexpr size_t kElfSectionTableOffset = 0x28;
constexpr size_t kElfSectionEntrySizeOffset = 0x3a;
constexpr size_t kElfSectionCountOffset = 0x3c;
constexpr size_t kElfSectionNamesOffset = 0x3e;
constexpr size_t kElfSectionHeaderSize = 64;
constexpr size_t kElfSectionOffsetField = 0x18;
constexpr size_t kElfSectionSizeField = 0x20;
constexpr uint32_t kElfNoBits = 8;
constexpr size_t kElfSectionTypeField = 4;

// Joins two little-endian halves, the low one first. `ok` is only ever cleared here, never set, so
// a row of reads can be checked once at its end; the same holds for U32At and U16At.
uint64_t U64At(std::string_view file, size_t offset, bool& ok) {
    ByteReader reader{file};
    reader.seek(offset);
    const uint64_t low = reader.u32le();
    const uint64_t high = reader.u32le();
    ok = ok && reader.ok();
    return high << 32 | low;
}

uint32_t U32At(std::string_view file, size_t offset, bool& ok) {
    ByteReader reader{file};
    reader.seek(offset);
    const uint32_t value = reader.u32le();
    ok = ok && reader.ok();
    return value;
}

uint16_t U16At(std::string_view file, size_t offset, bool& ok) {
    ByteReader reader{file};
    reader.seek(offset);
    const uint16_t value = reader.u16le();
    ok = ok && reader.ok();
    return value;
}

/// The bytes of a section, when they lie inside the file.
std::optional<std::string_view> SectionBytes(std::string_view file, size_t header, bool& ok) {
    const uint64_t offset = U64At(file, header + kElfSectionOffsetField, ok);
    const uint64_t size = U64At(file, header + kElfSectionSizeField, ok);
    // Comparing with what is left of the file avoids the sum of offset and size, which could wrap:
    // 100 and 2^64 - 50 would add up to 50.
    if (!ok || offset > file.size() || size > file.size() - offset)
        return std::nullopt;
    return file.substr(offset, size);
}

std::optional<std::string_view> FindElfSection(std::string_view file, std::string_view name) {
    // The size test goes first because the tests after it index into the file; fewer than 65 bytes
    // are refused.
    if (file.size() <= kElfSectionNamesOffset + sizeof(uint16_t) || !file.starts_with(kElfMagic) ||
        static_cast<uint8_t>(file[kElfClassOffset]) != kElfClass64 ||
        static_cast<uint8_t>(file[kElfDataOffset]) != kElfLittleEndian)
        return std::nullopt;
    bool ok = true;
    const uint64_t table = U64At(file, kElfSectionTableOffset, ok);
    const uint16_t entrySize = U16At(file, kElfSectionEntrySizeOffset, ok);
    const uint16_t count = U16At(file, kElfSectionCountOffset, ok);
    const uint16_t namesIndex = U16At(file, kElfSectionNamesOffset, ok);
    // Makes sure, before the loop, that the whole table lies in the file: 30 entries of 64 bytes
    // need 1920 bytes from `table` on. `table` is tested before the subtraction, which could wrap
    // otherwise. An index that must be below `count` also rules out an empty table.
    if (!ok || entrySize < kElfSectionHeaderSize || table > file.size() ||
        uint64_t{count} * entrySize > file.size() - table || namesIndex >= count)
        return std::nullopt;
    const std::optional<std::string_view> names =
        SectionBytes(file, table + size_t{namesIndex} * entrySize, ok);
    if (!names)
        return std::nullopt;
    for (size_t i = 0; i < count; ++i) {
        const size_t header = table + i * entrySize;
        const uint32_t nameOffset = U32At(file, header, ok);
        // An entry whose name lies outside the names section is passed over and does not end the
        // search.
        if (!ok || nameOffset >= names->size())
            continue;
        const std::string_view rest = names->substr(nameOffset);
        // A name ends at its zero byte, or at the end of the names section when there is none.
        if (rest.substr(0, rest.find('\0')) != name)
            continue;
        // Such a section takes up no bytes in the file, so there is nothing to answer.
        if (U32At(file, header + kElfSectionTypeField, ok) == kElfNoBits)
            return std::nullopt;
        return SectionBytes(file, header, ok);
    }
    return std::nullopt;
}

// Rounds up to a multiple of 4: 30 becomes 32, and 32 stays.
size_t AlignBlock(size_t position) {
    return (position + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
}

/// One block of a version resource, its parts clipped to what its parent holds.
struct VersionBlock {
    std::string key;
    std::string_view value;
    uint16_t valueLength = 0;
    std::string_view children;
    size_t length = 0;  ///< as stored, at most what was left of the parent
};

/// Keys and texts are ASCII in every resource that the browser reads.
char Narrowed(uint16_t unit) {
    return unit < kFirstNonAscii ? static_cast<char>(unit) : '?';
}

/// The key, narrowed.
std::string ReadKey(std::string_view block, size_t& position) {
    std::string key;
    bool ok = true;
    // Leaves `position` behind the closing zero unit, or at the block's end when there is none. A
    // single odd byte at the end is not read.
    while (position + 1 < block.size()) {
        const uint16_t unit = U16At(block, position, ok);
        position += kUnitSize;
        if (unit == 0)
            return key;
        key.push_back(Narrowed(unit));
    }
    position = block.size();
    return key;
}

std::optional<VersionBlock> Shell_ParseVersionBlockHeader(std::string_view parent,
                                                          size_t position) {
    // Positions count from the parent's start, and children begin at an aligned place of their
    // parent, so rounding within the parent agrees with the resource as a whole.
    position = AlignBlock(position);
    if (position + kBlockHeaderSize > parent.size())
        return std::nullopt;
    bool ok = true;
    VersionBlock block;
    block.length = U16At(parent, position, ok);
    block.valueLength = U16At(parent, position + kBlockValueLengthField, ok);
    const uint16_t type = U16At(parent, position + kBlockTypeField, ok);
    // A length shorter than the header is refused. That ends a walk at zero padding, and it lets
    // FindChild rely on each child to move it forward.
    if (!ok || block.length < kBlockHeaderSize)
        return std::nullopt;
    // A block that claims more than the parent has left is clipped, so its key, value and children
    // cannot reach beyond the parent.
    const std::string_view whole =
        parent.substr(position, std::min<size_t>(block.length, parent.size() - position));
    size_t cursor = kBlockHeaderSize;
    block.key = ReadKey(whole, cursor);
    // The key `ProductName` takes 24 bytes with its closing zero, so the cursor stands at 6 + 24 =
    // 30 and the value starts at 32.
    const size_t valueStart = std::min(AlignBlock(cursor), whole.size());
    // A text's length counts 16-bit units, any other value's counts bytes: a stored length of 8
    // spans 16 bytes as text and 8 otherwise.
    const size_t valueBytes = type == kTextValue && block.valueLength > 0
                                  ? size_t{block.valueLength} * kUnitSize
                                  : block.valueLength;
    block.value = whole.substr(valueStart, valueBytes);
    const size_t childStart = std::min(AlignBlock(valueStart + valueBytes), whole.size());
    block.children = whole.substr(childStart);
    return block;
}

/// The first child whose key matches; the walk ends at a child of length 0.
template <typename Match>
std::optional<VersionBlock> FindChild(std::string_view children, Match match) {
    for (size_t position = 0; position < children.size();) {
        std::optional<VersionBlock> child = Shell_ParseVersionBlockHeader(children, position);
        if (!child)
            return std::nullopt;
        if (match(child->key))
            return child;
        // The next block starts aligned, so a child of 50 bytes at 0 puts it at 52. As no child is
        // shorter than its header, each turn moves on by at least 8 bytes and the walk ends.
        position = AlignBlock(position) + AlignBlock(child->length);
    }
    return std::nullopt;
}

/// A text value, as many bytes of its narrowed form as the stored length says, and no more than
/// the text holds.
std::string TextValue(const TVersionValue& found) {
    std::string text;
    // The stored length can be more than the clipped value holds, so the smaller count is taken; a
    // zero unit ends the text earlier still.
    const size_t units = std::min<size_t>(found.valueLength, found.value.size() / kUnitSize);
    bool ok = true;
    for (size_t i = 0; i < units; ++i) {
        const uint16_t unit = U16At(found.value, i * kUnitSize, ok);
        if (unit == 0)
            break;
        text.push_back(Narrowed(unit));
    }
    return text;
}

std::optional<std::filesystem::path> HostPathOf(std::string_view path) {
    return device::HostPath(path, device::Access::Read);
}

TStrHandle Handle(const std::string& text) {
    return TStrHandle_FromBytes(text);
}

void ShowLoadError() {
    Shell_MessageBox("Error on loading plug-in.", "Browser Error", kStopBox);
}

// Closes the library before deleting the module that holds its handle. `shutdown` points into the
// library's code, so it is cleared along with it; without a module that is all that happens.
void FreeLibrary(TPluginRegistration& info) {
    if (info.module) {
        dlclose(info.module->library);
        TMem_Delete(std::exchange(info.module, nullptr));
    }
    info.shutdown = nullptr;
}

bool Shell_LoadPluginDll(TPluginHost&, TPluginRecord&, TPluginRegistration& info) {
    const std::optional<std::filesystem::path> path = HostPathOf(TAtom_View(info.path));
    // dlopen needs the host's path, not the device's. RTLD_NOW makes a library with unresolved
    // symbols fail here and not at some later call, and RTLD_LOCAL keeps its symbols from being
    // used to resolve those of other libraries.
    void* library = path ? dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    info.module = library ? TMem_New<TPluginModule>(library) : nullptr;
    // When the library opened but the module could not be made, nothing else holds the handle, so
    // it is closed at once.
    if (!info.module) {
        if (library)
            dlclose(library);
        ShowLoadError();
        return false;
    }
    const auto getEntryPoints =
        reinterpret_cast<NP_GetEntryPointsFunc>(dlsym(library, "NP_GetEntryPoints"));
    const auto initialize = reinterpret_cast<NP_InitializeFunc>(dlsym(library, "NP_Initialize"));
    const auto shutdown = reinterpret_cast<NP_ShutdownFunc>(dlsym(library, "NP_Shutdown"));
    info.funcs = {.size = sizeof(NPPluginFuncs)};
    // The order counts: the three functions must exist before any is called, and the library has
    // to fill in its function table before it is initialized.
    if (getEntryPoints && initialize && shutdown && getEntryPoints(&info.funcs) == NPERR_NO_ERROR &&
        initialize(&TPluginHost_GetNetscapeFuncs()) == NPERR_NO_ERROR) {
        // Set only after both calls succeeded, so a library that failed to initialize is closed
        // without being asked to shut down.
        info.shutdown = shutdown;
        return true;
    }
    // A library that failed leaves no entry behind that could be called.
    info.funcs = {.size = sizeof(NPPluginFuncs)};
    FreeLibrary(info);
    ShowLoadError();
    return false;
}

void Shell_UnloadPluginDll(TPluginHost&, TPluginRecord&, TPluginRegistration& info) {
    if (!info.module)
        return;
    // Runs while the library's code is still mapped. The function table is emptied next, so that
    // no entry is left pointing into a closed library.
    if (info.shutdown)
        info.shutdown();
    info.funcs = {.size = sizeof(NPPluginFuncs)};
    FreeLibrary(info);
}

}  // namespace

std::optional<std::string> Shell_LoadVersionResource(std::string_view path) {
    const std::optional<std::string> file = platform::ReadFile(path);
    if (!file)
        return std::nullopt;
    const std::optional<std::string_view> section =
        FindElfSection(*file, kPluginRegistrationSection);
    if (!section || section->empty())
        return std::nullopt;
    // Copied, since the section is a view of `file`, which ends with this function.
    return std::string{*section};
}

std::optional<TVersionValue> Shell_QueryVersionValue(std::string_view block,
                                                     std::string_view subBlock) {
    if (!subBlock.starts_with('\\'))
        return std::nullopt;
    const std::optional<VersionBlock> root = Shell_ParseVersionBlockHeader(block, 0);
    if (!root || root->key != kRootKey)
        return std::nullopt;
    // A lone back-slash asks for the value of the root block itself.
    if (subBlock == "\\")
        return TVersionValue{root->value, root->valueLength};
    // The prefix has 16 characters. In `\StringFileInfo\040904e4\MIMEType` the language therefore
    // starts at 16, the back-slash after it is at 24, and the key starts at 25. The size test
    // keeps that index inside the text.
    if (!subBlock.starts_with(kStringPrefix) ||
        subBlock.size() < kStringPrefix.size() + kLanguageLength + 1 ||
        subBlock[kStringPrefix.size() + kLanguageLength] != '\\')
        return std::nullopt;
    const std::string_view language = subBlock.substr(kStringPrefix.size(), kLanguageLength);
    const std::string_view key = subBlock.substr(kStringPrefix.size() + kLanguageLength + 1);
    // Only the first child is looked at: a resource that puts another block first has no values.
    const std::optional<VersionBlock> strings = Shell_ParseVersionBlockHeader(root->children, 0);
    if (!strings || strings->key != kStringFileInfo)
        return std::nullopt;
    // The language is matched without regard to case, the key further down exactly.
    const std::optional<VersionBlock> table =
        FindChild(strings->children,
                  [&](const std::string& name) { return TStr_EqualsNoCase(name, language); });
    if (!table)
        return std::nullopt;
    const std::optional<VersionBlock> value =
        FindChild(table->children, [&](const std::string& name) { return name == key; });
    if (!value)
        return std::nullopt;
    return TVersionValue{value->value, value->valueLength};
}

std::optional<TPluginDllInfo> Shell_ReadPluginDllInfo(std::string_view path) {
    const std::optional<std::string> resource = Shell_LoadVersionResource(path);
    if (!resource)
        return std::nullopt;
    TPluginDllInfo info{.path = std::string{path}};
    const std::pair<std::string_view, std::string*> keys[] = {
        {"ProductName", &info.productName},   {"FileDescription", &info.fileDescription},
        {"MIMEType", &info.mimeType},         {"FileExtents", &info.fileExtents},
        {"FileOpenName", &info.fileOpenName},
    };
    // A missing or empty value leaves its field as it was, and the library still counts as a
    // plug-in; only a missing resource turns it down.
    for (const auto& [key, value] : keys) {
        const std::string subBlock =
            std::string{kStringPrefix}.append(kLanguage).append("\\").append(key);
        if (const std::optional<TVersionValue> found = Shell_QueryVersionValue(*resource, subBlock);
            found && found->valueLength > 0)
            *value = TextValue(*found);
    }
    return info;
}

bool Shell_RegisterPluginDll(TPluginHost& host, std::string_view path, const void* hostServices,
                             bool builtin) {
    const std::optional<TPluginDllInfo> dll = Shell_ReadPluginDllInfo(path);
    if (!dll)
        return false;
    TPluginRegistration info{
        .name = Handle(dll->productName),
        .description = Handle(dll->fileDescription),
        .mimeTypes = Handle(dll->mimeType),
        .suffixes = Handle(dll->fileExtents),
        .typeDescriptions = Handle(dll->fileOpenName),
        .load = Shell_LoadPluginDll,
        .unload = Shell_UnloadPluginDll,
        .path = TAtom_Intern(dll->path),
        .builtin = builtin,
        .hostServices = hostServices,
    };
    // Once the registration succeeds, the texts and the path are no longer released here. If one
    // of them could not be made, or the host refuses, this function gives them back.
    const bool made = info.name && info.description && info.mimeTypes && info.suffixes &&
                      info.typeDescriptions && info.path;
    if (made && TPluginHost_Register(host, info))
        return true;
    for (TStrHandle text :
         {info.name, info.description, info.mimeTypes, info.suffixes, info.typeDescriptions})
        TMem_DisposeHandle(text);
    TAtom_Release(info.path);
    return false;
}

void Shell_RegisterPluginFolder(TPluginHost& host, std::string_view folder, bool builtin) {
    const auto files = platform::ListFolder(folder);
    if (!files)
        return;
    for (const platform::FileInfo& file : *files) {
        // The answer is ignored, so a shared object without registration data is passed over
        // without a message and the rest still have their turn. The name is appended as it is, so
        // `folder` must end with a separator.
        if (!file.isFolder && file.name.ends_with(kSharedObjectSuffix))
            Shell_RegisterPluginDll(host, std::string{folder}.append(file.name), nullptr, builtin);
    }
}

namespace {

// The folder above the program's own: the installation's prefix, or the build tree.
std::filesystem::path ProgramPrefix() {
    // A program at `/usr/bin/brimlark` gives `/usr`. The path is empty when the link cannot be
    // read.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : program.parent_path().parent_path();
}

}  // namespace

// The program folder comes before the folders beside the running program, so a file put there
// wins. An empty text means that the file was found nowhere.
std::string Shell_JavaPluginPath(std::string_view file) {
    std::string inProgramFolder = Shell_ProgramFile(file);
    if (platform::FileExists(inProgramFolder))
        return inProgramFolder;
    const std::filesystem::path prefix = ProgramPrefix();
    if (prefix.empty())
        return {};
    for (const std::filesystem::path& folder :
         {prefix / BRIMLARK_INSTALLED_LIBRARY_FOLDER, prefix / "java-plugin"}) {
        // With the error code, a file whose state cannot be read counts as absent and throws
        // nothing.
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / file, error))
            return platform::DevicePathOf(folder / file);
    }
    return {};
}

std::string Shell_BuiltinPluginFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // Installed, the program lies in <prefix>/bin and its plug-ins in the library folder; in the
    // build tree they lie beside bin/.
    const std::filesystem::path prefix = program.parent_path().parent_path();
    std::filesystem::path folder = prefix / BRIMLARK_INSTALLED_PLUGIN_FOLDER;
    if (!std::filesystem::is_directory(folder, error))
        folder = prefix / "plugins";
    // Shell_RegisterPluginFolder joins folder and file name without a separator, so the slash has
    // to be part of the answer.
    return platform::DevicePathOf(folder) + "/";
}

/*
 * Turns the linked library into one relocated blob and writes that blob out as C++ source.
 * BuildImage first reserves a place for each class, array class, field and method and notes it in
 * a Placement, so that references pointing forwards or in circles can be translated later. The
 * symbol table follows, since pool entries need the new symbol ids. RecordWriter then copies each
 * record, swaps its references for image offsets and puts it at its place; the header is filled in
 * last. The library must already have its pools resolved and its array classes collected.
 */
#include "libjava/tools/image_generator/image_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <unordered_map>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verify_class_record.h"
#include "libjava/tools/image_generator/generator_failure.h"

namespace {

// Bytecode starts on this boundary, as tableswitch and lookupswitch need.
constexpr size_t kCodeAlignment = 4;
// Reference maps are read in 16-bit units; texts byte by byte.
constexpr size_t kRefMapAlignment = sizeof(uint16_t);
constexpr size_t kTextAlignment = 1;
constexpr uint32_t kBucketMask = kSymbolBuckets - 1;

/// The image being written, addressed by the offsets that its bytes will have in the arena.
class ImageBuffer {
public:
    /// Room for `bytes`, zero-filled, on `alignment`; its arena offset.
    uint32_t Reserve(size_t bytes, size_t alignment = kArenaAlignment) {
        // Rounds the current end up to the alignment: with 13 bytes used and an alignment of 4,
        // (13 + 3) / 4 * 4 gives 16. The rounding counts from the start of the blob, so it holds
        // in the arena only if kArenaImageOffset is itself a multiple of the alignment.
        size_t at = (bytes_.size() + alignment - 1) / alignment * alignment;
        if (at + bytes > kArenaImageMaxBytes)
            FailGeneration("the image is larger than its place in the arena");
        // Growing the vector may move its storage, which is why callers keep offsets and not
        // pointers from Bytes.
        bytes_.resize(at + bytes);
        return static_cast<uint32_t>(kArenaImageOffset + at);
    }

    /// A copy of `count` records at `from`; 0 for none.
    template <typename T>
    uint32_t Copy(const T* from, size_t count, size_t alignment = kArenaAlignment) {
        if (!from || count == 0)
            return 0;
        const uint32_t at = Reserve(sizeof(T) * count, alignment);
        std::memcpy(Bytes(at), from, sizeof(T) * count);
        return at;
    }

    template <typename T>
    void Put(uint32_t offset, const T& record) {
        std::memcpy(Bytes(offset), &record, sizeof record);
    }

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    uint8_t* Bytes(uint32_t offset) { return bytes_.data() + (offset - kArenaImageOffset); }

    std::vector<uint8_t> bytes_;
};

/// Where each record of the library lands in the image, and which id each symbol gets there.
class Placement {
public:
    void Place(const void* record, uint32_t imageOffset) {
        // The key is the record's offset in the generator's arena, the same number that a CvRef to
        // it holds, so Of can look references up directly.
        places_[cvRefOf(static_cast<const uint8_t*>(record)).offset] = imageOffset;
    }

    /// The image offset of the record at arena offset `offset`; 0 stays 0.
    uint32_t Of(uint32_t offset) const {
        if (offset == 0)
            return 0;
        const auto found = places_.find(offset);
        // A record has to be placed before it is looked up; a miss ends the build instead of
        // leaving a run-time offset in the image.
        if (found == places_.end())
            FailGeneration("a record refers to something outside the library");
        return found->second;
    }
    template <typename T>
    CvRef<T> Of(CvRef<T> ref) const {
        return {Of(ref.offset)};
    }

    std::unordered_map<CvSymbolId, uint32_t> symbolIds;

private:
    std::unordered_map<uint32_t, uint32_t> places_;
};

struct ImageSymbol {
    CvSymbolId runTimeId;
    uint32_t hash;
    std::string text;
};

// Every text that the pools hold, the empty text as id 0, grouped by bucket.
std::vector<ImageSymbol> CollectSymbols(const Library& library) {
    std::map<std::string, ImageSymbol> byText;
    // Hash 0 puts this entry into bucket 0, and the map's order followed by the stable sort keeps
    // it first there, which makes it id 0.
    byText[""] = {kEmptySymbol, 0, ""};
    for (const CvClass* cls : library.classes) {
        for (uint32_t i = 1; i < cls->constantPoolCount; i++) {
            if (cls->cpTag(i) != CvCpTag::Utf8)
                continue;
            const CvSymbolId id = cls->cpEntry(i);
            // Classes share many texts; try_emplace keeps the first one met, so each text gets a
            // single image symbol.
            byText.try_emplace(SymbolText(id), ImageSymbol{id, cvSymbolHash(id), SymbolText(id)});
        }
    }
    std::vector<ImageSymbol> symbols;
    symbols.reserve(byText.size());
    for (auto& [text, symbol] : byText)
        symbols.push_back(std::move(symbol));
    // Within a bucket the order is free; by text, so that the same library gives the same image.
    std::stable_sort(symbols.begin(), symbols.end(), [](const auto& a, const auto& b) {
        return (a.hash & kBucketMask) < (b.hash & kBucketMask);
    });
    // The count itself is stored in 16 bits as the closing bucket start: 65535 still fits, while
    // 65536 would wrap to 0.
    if (symbols.size() > kMaxImageSymbols)
        FailGeneration("the library has " + std::to_string(symbols.size()) +
                       " symbols, more than an image holds");
    return symbols;
}

void WriteSymbols(ImageBuffer& image, const std::vector<ImageSymbol>& symbols, Placement& placement,
                  CvRomImageHeader& header) {
    std::vector<CvImageSymbol> entries(symbols.size());
    std::vector<uint16_t> bucketStarts(kSymbolBuckets + 1, 0);
    // Walking from the last id down leaves the lowest id of each bucket in place, since later
    // writes win. With ids 0 and 1 in bucket 0 and id 2 in bucket 2, the starts become 0 for
    // bucket 0 and 2 for bucket 2.
    for (size_t id = symbols.size(); id-- > 0;) {
        placement.symbolIds[symbols[id].runTimeId] = static_cast<uint32_t>(id);
        bucketStarts[symbols[id].hash & kBucketMask] = static_cast<uint16_t>(id);
    }
    // An empty bucket starts where the next one does.
    bucketStarts[kSymbolBuckets] = static_cast<uint16_t>(symbols.size());
    // A start of 0 can be a real id or an untouched slot, so occupied buckets are marked
    // separately.
    std::vector<bool> used(kSymbolBuckets, false);
    for (const ImageSymbol& symbol : symbols)
        used[symbol.hash & kBucketMask] = true;
    // Going downwards, the next start is already final when it is copied. In the example above,
    // bucket 1 takes 2 from bucket 2, and its range from 2 up to 2 is empty.
    for (size_t b = kSymbolBuckets; b-- > 0;) {
        if (!used[b])
            bucketStarts[b] = bucketStarts[b + 1];
    }
    for (size_t id = 0; id < symbols.size(); id++) {
        const std::string& text = symbols[id].text;
        entries[id].hash = symbols[id].hash;
        entries[id].text = {image.Copy(text.c_str(), text.size() + 1, kTextAlignment)};
    }
    header.symbols = {image.Copy(entries.data(), entries.size())};
    header.bucketStarts = {image.Copy(bucketStarts.data(), bucketStarts.size())};
    header.symbolCount = static_cast<uint32_t>(symbols.size());
}

// The tag decides what an entry means: a text becomes its image symbol id, a class or resolved
// member becomes an image offset, and what other tags hold is copied unchanged. A member reference
// that ResolveLibrary left unresolved ends the build, because it has no record whose offset could
// stand for it.
uint32_t ImageEntry(const CvClass& cls, uint32_t i, const Placement& placement) {
    const uint32_t entry = cls.cpEntry(i);
    switch (cls.cpTag(i)) {
    case CvCpTag::Utf8: return placement.symbolIds.at(entry);
    case CvCpTag::Class:
    case CvCpTag::ResolvedField:
    case CvCpTag::ResolvedMethod:
    case CvCpTag::ResolvedInterfaceMethod: return placement.Of(entry);
    case CvCpTag::Fieldref:
    case CvCpTag::Methodref:
    case CvCpTag::InterfaceMethodref:
        FailGeneration(ClassName(cls) + ": a member reference was left unresolved");
    default: return entry;
    }
}

// The access flags are tested as well because code does not always hold an offset: for a system
// native it is an index into the native table, which must not be followed as an address.
bool HasBytecode(const CvMethod& method) {
    return !method.has(CvMethodAccess::Native) && !method.has(CvMethodAccess::Abstract) &&
           method.code != 0;
}

class RecordWriter {
public:
    RecordWriter(ImageBuffer& image, Placement& placement) : image_(image), placement_(placement) {}

    void WriteClass(const CvClass& cls, uint32_t at, uint32_t fieldsAt, uint32_t methodsAt) {
        CvImageClass out{cls, 0};
        CvClass& r = out.record;
        r.linkState = CvLinkState::LaidOut;
        r.access.clear(CvClassAccess::RunTimeRecord);
        r.access.set(CvClassAccess::Visited);
        // The loader record is not placed by BuildImage, so its fixed arena offset is used;
        // looking it up in the placement would end the build.
        r.loader = {kArenaLoaderRecordOffset};
        r.superclass = placement_.Of(cls.superclass);
        r.interfaces = {image_.Copy(cls.interfaces.get(), cls.interfaceCount)};
        r.fields = {fieldsAt};
        r.methods = {methodsAt};
        r.innerClasses = {image_.Copy(cls.innerClasses.get(), cls.innerClassCount)};
        r.cpTags = {image_.Copy(cls.cpTags.get(), cls.constantPoolCount)};
        // Entry 0 stays zero, and the rest are translated into a temporary vector, since the class
        // itself must not change.
        std::vector<uint32_t> entries(cls.constantPoolCount, 0);
        for (uint32_t i = 1; i < cls.constantPoolCount; i++)
            entries[i] = ImageEntry(cls, i, placement_);
        r.cpEntries = {image_.Copy(entries.data(), entries.size())};
        r.staticTypes = {image_.Copy(cls.staticTypes.get(), cls.staticWords)};
        r.instanceTypes = {image_.Copy(cls.instanceTypes.get(), cls.instanceWords)};
        std::vector<CvRef<CvMethod>> vtable(cls.vtableLength);
        for (uint32_t i = 0; i < cls.vtableLength; i++)
            vtable[i] = placement_.Of(cls.vtable.get()[i]);
        r.vtable = {image_.Copy(vtable.data(), vtable.size())};
        r.next = placement_.Of(cls.next);
        image_.Put(at, out);
        for (uint32_t i = 0; i < cls.fieldCount; i++)
            WriteField(cls.fields.get()[i], fieldsAt + i * sizeof(CvField));
        for (uint32_t i = 0; i < cls.methodCount; i++)
            WriteMethod(cls.methods.get()[i], methodsAt + i * sizeof(CvMethod));
    }

    void WriteArrayClass(const CvArrayClass& array, uint32_t at) {
        CvImageArrayClass out{array, 0};
        out.record.loader = {kArenaLoaderRecordOffset};
        // A primitive element is a type code and not an offset, so it stays as copied.
        if (array.element.isClass())
            out.record.element = {placement_.Of(array.element.word)};
        out.record.next = placement_.Of(array.next);
        image_.Put(at, out);
    }

private:
    void WriteField(const CvField& field, uint32_t at) {
        CvField out = field;
        out.declaringClass = placement_.Of(field.declaringClass);
        out.flags = static_cast<uint16_t>(out.flags | static_cast<uint16_t>(CvFieldFlag::Visited));
        image_.Put(at, out);
    }

    void WriteMethod(const CvMethod& method, uint32_t at) {
        CvMethod out = method;
        out.declaringClass = placement_.Of(method.declaringClass);
        out.access.set(CvMethodAccess::Visited);
        // Other methods keep the code value from the copy, which is how a system native's table
        // index reaches the image.
        if (HasBytecode(method))
            out.code = image_.Copy(CvRef<const uint8_t>{method.code}.get(), method.codeLength,
                                   kCodeAlignment);
        out.handlers = {image_.Copy(method.handlers.get(), method.handlerCount)};
        const CvMethodRefMap map = cvRefMapOf(method);
        const size_t mapBytes = cvRefMapBytes(map, cvRefMapShapeOf(method));
        out.refMap = {image_.Copy(map.map, mapBytes, kRefMapAlignment)};
        out.checkedExceptions = {
            image_.Copy(method.checkedExceptions.get(), method.checkedExceptionCount)};
        image_.Put(at, out);
    }

    ImageBuffer& image_;
    Placement& placement_;
};

}  // namespace

std::vector<uint8_t> BuildImage(const Library& library) {
    ImageBuffer image;
    Placement placement;
    CvRomImageHeader header{};
    const uint32_t headerAt = image.Reserve(sizeof header);

    // The records that others point at get their places first.
    std::vector<uint32_t> classAt, fieldsAt, methodsAt, arrayAt;
    for (const CvClass* cls : library.classes) {
        classAt.push_back(image.Reserve(sizeof(CvImageClass)));
        placement.Place(cls, classAt.back());
    }
    for (const CvArrayClass* array : library.arrayClasses) {
        arrayAt.push_back(image.Reserve(sizeof(CvImageArrayClass)));
        placement.Place(array, arrayAt.back());
    }
    for (const CvClass* cls : library.classes) {
        fieldsAt.push_back(cls->fieldCount ? image.Reserve(sizeof(CvField) * cls->fieldCount) : 0);
        for (uint32_t i = 0; i < cls->fieldCount; i++)
            placement.Place(&cls->fields.get()[i], fieldsAt.back() + i * sizeof(CvField));
        methodsAt.push_back(cls->methodCount ? image.Reserve(sizeof(CvMethod) * cls->methodCount)
                                             : 0);
        for (uint32_t i = 0; i < cls->methodCount; i++)
            placement.Place(&cls->methods.get()[i], methodsAt.back() + i * sizeof(CvMethod));
    }
    // Symbols must come before the classes, because ImageEntry looks up the ids assigned here.
    WriteSymbols(image, CollectSymbols(library), placement, header);

    RecordWriter writer(image, placement);
    for (size_t i = 0; i < library.classes.size(); i++)
        writer.WriteClass(*library.classes[i], classAt[i], fieldsAt[i], methodsAt[i]);
    for (size_t i = 0; i < library.arrayClasses.size(); i++)
        writer.WriteArrayClass(*library.arrayClasses[i], arrayAt[i]);

    header.magic = kRomImageMagic;
    header.version = kRomImageVersion;
    header.classCount = static_cast<uint32_t>(library.classes.size());
    header.arrayClassCount = static_cast<uint32_t>(library.arrayClasses.size());
    // Only the first offset and the count are recorded; the records were reserved in one run, in
    // chain order, with nothing else between them.
    header.classes = {classAt.empty() ? 0 : classAt.front()};
    header.arrayClasses = {arrayAt.empty() ? 0 : arrayAt.front()};
    (void)image.Reserve(0);
    std::vector<uint8_t> bytes = image.Take();
    bytes.resize((bytes.size() + kArenaAlignment - 1) / kArenaAlignment * kArenaAlignment);
    header.imageBytes = static_cast<uint32_t>(bytes.size());
    // Take has emptied the buffer, so the header is copied straight into the taken bytes, at their
    // index rather than their arena offset. It waits until now because imageBytes includes the
    // final padding.
    std::memcpy(bytes.data() + (headerAt - kArenaImageOffset), &header, sizeof header);
    return bytes;
}

void WriteImageSource(const std::vector<uint8_t>& image, const std::string& path) {
    std::ofstream out(path);
    out << "// The pre-linked class library: made by the image generator from the compiled "
           "library.\n#include \"libjava/kernel/vm/image/rom_image.h\"\n\nnamespace {\n\n"
           "alignas(8) const uint8_t kImage[] = {\n";
    constexpr size_t kBytesPerLine = 24;
    for (size_t i = 0; i < image.size(); i++) {
        out << static_cast<unsigned>(image[i]) << ',';
        if (i % kBytesPerLine == kBytesPerLine - 1)
            out << '\n';
    }
    out << "};\n\n}  // namespace\n\nstd::span<const uint8_t> cvEmbeddedRomImage() {\n"
           "    return kImage;\n}\n";
    // A failed open is caught here as well, since the stream stays in its failed state through the
    // writes.
    if (!out)
        FailGeneration("cannot write " + path);
}

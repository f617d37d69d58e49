// The class library defined at run time from its class files, in a loader of its own, is laid out,
// tabled and mapped exactly as the pre-linked image holds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/link/direct_loader.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/verify/ref_maps.h"

namespace {

// A null reference gives an empty vector whatever the count. A map absent on one side thus differs
// from a filled one on the other, while a null and a non-null map of 0 entries compare equal.
template <typename T>
std::vector<T> Copy(CvRef<T> values, uint32_t count) {
    return values ? std::vector<T>(values.get(), values.get() + count) : std::vector<T>{};
}

// Binary mode and the stream-buffer iterator keep the bytes as they are, white space included. A
// file that cannot be opened gives an empty vector, which then fails at its definition.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

/// What a slot of a virtual table runs, by symbols, which the image and run time share.
std::vector<CvSymbolId> SlotKey(const CvMethod& m) {
    // The owner is the class that declares the method, not the one whose table is read, so an
    // inherited method in place of an override shows up as a difference.
    const CvClass& owner = *m.declaringClass.get();
    return {owner.nameSymbol(), owner.cpEntry(m.nameIndex), owner.cpEntry(m.descriptorIndex)};
}

// The size is kept in two parts, with the upper half in reserved: a refMapSize of 0x0010 and a
// reserved of 1 make 0x10010, or 65552.
uint32_t MapSize(const CvMethod& m) {
    return m.refMapSize | (uint32_t{m.reserved} << 16);
}

/// The record of every pc of a method's reference map, written out: "pc:locals|stack" per GC
/// point, a letter per slot.
std::string MapText(const CvMethod& m) {
    const CvMethodRefMap map{m.refMap.get(), MapSize(m), m.refMapValue};
    const CvRefMapShape shape{m.codeLength, m.maxStack, m.maxLocals};
    std::string text;
    // A method without a map skips the loop and gives an empty text, by which the caller tells
    // methods with a map from those without.
    for (uint32_t pc = 0; map.map && pc < m.codeLength; pc++) {
        CvRefMapEntry e;
        if (!cvFindRefMapEntry(map, shape, pc, e))
            continue;
        // With two locals and one stack slot at pc 4, where local 0 and the stack slot hold
        // references, the text is "4:R.|R ".
        text += std::to_string(pc) + ":";
        for (uint32_t i = 0; i < e.locals; i++)
            text += cvRefMapBit(e.localBits, i) ? 'R' : '.';
        text += '|';
        for (uint32_t i = 0; i < e.stack; i++)
            text += cvRefMapBit(e.stackBits, i) ? 'R' : '.';
        text += ' ';
    }
    return text;
}

/// Compares what run time and image computed for one class; counts the methods with a map.
void ExpectSameLayout(const CvClass& fresh, const CvClass& image, const std::string& name,
                      uint32_t& mapped) {
    // These two bits are masked out on both sides, so that the remaining access flags alone must
    // agree.
    constexpr uint16_t kOwnBits = static_cast<uint16_t>(CvClassAccess::RunTimeRecord) |
                                  static_cast<uint16_t>(CvClassAccess::Visited);
    EXPECT_EQ(fresh.access.bits & ~kOwnBits, image.access.bits & ~kOwnBits) << name;
    EXPECT_EQ(fresh.staticWords, image.staticWords) << name;
    EXPECT_EQ(fresh.instanceWords, image.instanceWords) << name;
    EXPECT_EQ(Copy(fresh.staticTypes, fresh.staticWords),
              Copy(image.staticTypes, image.staticWords))
        << name;
    EXPECT_EQ(Copy(fresh.instanceTypes, fresh.instanceWords),
              Copy(image.instanceTypes, image.instanceWords))
        << name;
    // The counts are asserted before the loops because the image's tables are indexed with the
    // fresh class's count; a shorter table would be read past its end. A failed assertion leaves
    // this function, and the test goes on with the next class.
    ASSERT_EQ(fresh.vtableLength, image.vtableLength) << name;
    for (uint32_t slot = 0; slot < fresh.vtableLength; slot++)
        EXPECT_EQ(SlotKey(*fresh.vtable.get()[slot].get()),
                  SlotKey(*image.vtable.get()[slot].get()))
            << name << " slot " << slot;
    ASSERT_EQ(fresh.fieldCount, image.fieldCount) << name;
    for (uint32_t i = 0; i < fresh.fieldCount; i++) {
        EXPECT_EQ(fresh.fields.get()[i].slot, image.fields.get()[i].slot) << name;
        EXPECT_EQ(fresh.fields.get()[i].flags & kFieldTypeMask,
                  image.fields.get()[i].flags & kFieldTypeMask)
            << name;
    }
    ASSERT_EQ(fresh.methodCount, image.methodCount) << name;
    for (uint32_t i = 0; i < fresh.methodCount; i++) {
        const CvMethod& f = fresh.methods.get()[i];
        const CvMethod& r = image.methods.get()[i];
        const std::string method = name + "." + std::string{cvPoolText(fresh, f.nameIndex)};
        EXPECT_EQ(f.tableIndex, r.tableIndex) << method;
        EXPECT_EQ(MapSize(f), MapSize(r)) << method;
        EXPECT_EQ(f.refMapValue, r.refMapValue) << method;
        const std::string text = MapText(f);
        EXPECT_EQ(text, MapText(r)) << method;
        // Adds 1 for a method whose map has at least one entry, so that the test can tell that
        // maps were really compared.
        mapped += !text.empty();
    }
}

TEST(ImageAgreement, TheLibraryDefinedAtRunTimeMatchesItsImage) {
    // The order matters: the arena is reserved before the image is placed in it, and the heap
    // exists before the symbols, which live there.
    ASSERT_TRUE(cvArenaReserve());
    ASSERT_EQ(cvPlaceRomImage(cvEmbeddedRomImage()), CvJavaError::Done);
    ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
    ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
    CvClassLoader* record = cvArenaNew<CvClassLoader>();
    CvDirectLoader fresh;
    // Root classes are accepted because this loader defines java/lang/Object itself and does not
    // take it from the image.
    cvInitDirectLoader(fresh, *record, nullptr, nullptr, CvRootClass::Accepted);

    // A directory walk has no set order, so a class may come before its superclass. All classes
    // are defined first and prepared in a second pass.
    std::vector<CvClass*> defined;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIBRARY_CLASS_DIR)) {
        if (entry.path().extension() != ".class")
            continue;
        CvClass* cls = nullptr;
        ASSERT_EQ(cvDirectDefine(fresh, ReadFile(entry.path()), kNoSymbol, cls), CvJavaError::Done)
            << entry.path() << ": " << fresh.failure.message;
        defined.push_back(cls);
    }
    // Without this and the count of maps at the end, an empty directory would pass with nothing
    // compared.
    ASSERT_GT(defined.size(), 100u);
    uint32_t mapped = 0;
    for (CvClass* cls : defined) {
        const std::string name{cvClassNameText(*cls)};
        ASSERT_EQ(cvDirectPrepare(fresh, *cls), CvJavaError::Done)
            << name << ": " << fresh.failure.message;
        const CvClass* image = cvFindLoaderClass(*cvRomLoader(), name.c_str());
        ASSERT_TRUE(image) << name;
        ExpectSameLayout(*cls, *image, name, mapped);
    }
    EXPECT_GT(mapped, 100u);
    // Torn down from the top: the loader and the class index first, then the symbols before their
    // heap, and the arena under the records last.
    cvFreeDirectLoader(fresh);
    cvForgetClassIndex(*cvRomLoader());
    cvFreeSymbols();
    cvFreeHeap();
    cvForgetRomImage();
    cvArenaReset();
}

}  // namespace

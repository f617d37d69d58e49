// The library's class files defined afresh into a loader of their own, as classcheck
// --fresh-loader defines them, against the image that the generator made of the same files:
// every class prepares, and its layout, virtual table and reference maps are the image's.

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
#include "libjava/kernel/vm/verify/ref_maps.h"

namespace {

// The search goes down into the package folders. The test uses only the size of the result, as the
// number of classes that the image must hold.
std::vector<std::filesystem::path> LibraryClassFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIBRARY_CLASS_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".class")
            files.push_back(entry.path());
    }
    return files;
}

/// The library's class files by class name.
struct LibraryBytes : CvClassBytes {
    // The loader calls through the base's function pointer, so a LibraryBytes is ready for use
    // once constructed.
    LibraryBytes() { find = &Find; }

    // A class name already has slashes between its packages, so java/lang/String leads straight to
    // java/lang/String.class below the library folder. A file that does not open gives false and
    // leaves bytes as it was.
    static bool Find(CvClassBytes&, std::string_view name, std::vector<uint8_t>& bytes) {
        std::ifstream in(std::string(LIBRARY_CLASS_DIR) + "/" + std::string(name) + ".class",
                         std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        return true;
    }
};

std::string Text(const CvClass& cls, uint32_t index) {
    return std::string(cvPoolText(cls, index));
}

// The fresh class and the image's class have separate method records, so their addresses cannot be
// compared. The key names a method by text instead, as in java/lang/Object.notify()V, and includes
// the declaring class so that an override differs from the method it replaces.
std::string MethodKey(const CvMethod& m) {
    const CvClass& cls = *m.declaringClass.get();
    return std::string(cvClassNameText(cls)) + "." + Text(cls, m.nameIndex) +
           Text(cls, m.descriptorIndex);
}

std::vector<uint8_t> MapBytes(const CvMethod& m) {
    // The map's size is split over two fields: refMapSize has the low 16 bits and reserved the
    // bits above. With refMapSize 0x0010 and reserved 1 the size word is 0x10010.
    const CvMethodRefMap map{m.refMap.get(), m.refMapSize | (uint32_t{m.reserved} << 16),
                             m.refMapValue};
    // The length depends on the method's code length, stack and locals as well as on the map.
    // Length zero gives an empty vector without reading map.map.
    const size_t bytes = cvRefMapBytes(map, {m.codeLength, m.maxStack, m.maxLocals});
    return bytes ? std::vector<uint8_t>(map.map, map.map + bytes) : std::vector<uint8_t>{};
}

template <typename T>
std::vector<T> Elements(CvRef<T> array, uint32_t count) {
    // A null array gives an empty vector whatever the count. Copying into vectors also lets arrays
    // of different lengths compare as unequal, with no read past the shorter one.
    return array ? std::vector<T>(array.get(), array.get() + count) : std::vector<T>{};
}

class FreshLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        ASSERT_EQ(cvPlaceRomImage(cvEmbeddedRomImage()), CvJavaError::Done);
        ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
        ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
        // The loader's record comes from the arena, so the arena must be reserved before this
        // point.
        record_ = cvArenaNew<CvClassLoader>();
        ASSERT_NE(record_, nullptr);
        cvInitDirectLoader(fresh_, *record_, nullptr, &bytes_, CvRootClass::Accepted);
    }

    void TearDown() override {
        // The loader goes first, while the arena that holds its record still stands. The arena is
        // reset last because record_ points into it.
        cvFreeDirectLoader(fresh_);
        cvForgetClassIndex(*cvRomLoader());
        cvFreeSymbols();
        cvFreeHeap();
        cvForgetRomImage();
        cvArenaReset();
    }

    LibraryBytes bytes_;
    CvClassLoader* record_ = nullptr;
    CvDirectLoader fresh_;
};

TEST_F(FreshLoaderTest, ComputesTheLayoutsVirtualTablesAndMapsOfTheImage) {
    size_t compared = 0;
    // The image's own chain drives the comparison, so a class file that the image lacks would not
    // show inside this loop. The count after the loop catches that.
    for (const CvClass* image = cvRomLoader()->classes.get(); image; image = image->next.get()) {
        const std::string name{cvClassNameText(*image)};
        CvClass* defined = cvDirectFind(fresh_, name);
        ASSERT_NE(defined, nullptr) << name << ": " << fresh_.failure.message;
        // The comparisons below read the layout and virtual table, which need a prepared class, so
        // a failure here ends the test.
        ASSERT_EQ(cvDirectPrepare(fresh_, *defined), CvJavaError::Done)
            << name << ": " << fresh_.failure.message;
        const CvClass& fresh = *defined;
        EXPECT_EQ(fresh.staticWords, image->staticWords) << name;
        EXPECT_EQ(fresh.instanceWords, image->instanceWords) << name;
        EXPECT_EQ(Elements(fresh.staticTypes, fresh.staticWords),
                  Elements(image->staticTypes, image->staticWords))
            << name;
        EXPECT_EQ(Elements(fresh.instanceTypes, fresh.instanceWords),
                  Elements(image->instanceTypes, image->instanceWords))
            << name;
        EXPECT_EQ(fresh.has(CvClassAccess::Finalizable), image->has(CvClassAccess::Finalizable))
            << name;
        // The lengths must agree before the loop, since one slot number indexes both tables. The
        // field and method counts below are asserted for the same reason.
        ASSERT_EQ(fresh.vtableLength, image->vtableLength) << name;
        for (uint32_t slot = 0; slot < fresh.vtableLength; slot++)
            EXPECT_EQ(MethodKey(*fresh.vtable.get()[slot].get()),
                      MethodKey(*image->vtable.get()[slot].get()))
                << name << " slot " << slot;
        ASSERT_EQ(fresh.fieldCount, image->fieldCount) << name;
        for (uint32_t i = 0; i < fresh.fieldCount; i++) {
            const CvField& f = fresh.fields.get()[i];
            const CvField& g = image->fields.get()[i];
            EXPECT_EQ(f.slot, g.slot) << name << " field " << i;
            // The image's fields carry Visited, which a fresh field need not have. Adding the bit
            // to the fresh side requires it in the image and leaves the other flags to match
            // exactly.
            EXPECT_EQ(f.flags | static_cast<uint16_t>(CvFieldFlag::Visited), g.flags)
                << name << " field " << i;
        }
        ASSERT_EQ(fresh.methodCount, image->methodCount) << name;
        for (uint32_t i = 0; i < fresh.methodCount; i++) {
            const CvMethod& m = fresh.methods.get()[i];
            const CvMethod& n = image->methods.get()[i];
            EXPECT_EQ(m.tableIndex, n.tableIndex) << MethodKey(m);
            EXPECT_EQ(MapBytes(m), MapBytes(n)) << MethodKey(m);
        }
        compared++;
    }
    EXPECT_EQ(compared, LibraryClassFiles().size());
}

}  // namespace

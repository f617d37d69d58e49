#pragma once
// Class files made by the byte builder, defined and linked through direct loaders: a library
// loader (the ROM loader's record, which may define java/lang/Object) and an applet's loader
// that asks the library first.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/link/direct_loader.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "tests/libjava/kernel/vm/class_file_builder.h"

namespace link_test {

using namespace classfile_test;

/// Class files by name, as a loader's code base.
struct MapBytes : CvClassBytes {
    std::map<std::string, ByteVector, std::less<>> files;

    MapBytes() { find = &Find; }
    void add(const ClassFileBuilder& builder, std::string_view name) {
        files[std::string{name}] = builder.build();
    }
    static bool Find(CvClassBytes& self, std::string_view name, std::vector<uint8_t>& bytes) {
        auto& map = static_cast<MapBytes&>(self).files;
        auto found = map.find(name);
        if (found == map.end())
            return false;
        bytes = found->second;
        return true;
    }
};

/// Enough locals for the arguments of every method that the tests declare.
constexpr uint16_t kLocalsForAnyTestMethod = 8;

/// Adds a public constructor that calls the superclass's no-argument constructor.
inline void AddConstructor(ClassFileBuilder& b, std::string_view superclass,
                           std::string_view descriptor = "()V") {
    const uint16_t superInit = b.methodRef(superclass, "<init>", "()V");
    b.method(kPublic, "<init>", descriptor)
        .attributes.push_back(
            b.code(1, kLocalsForAnyTestMethod,
                   {0x2A, 0xB7, uint8_t(superInit >> 8), uint8_t(superInit), 0xB1}));
}

/// A class with a public no-argument constructor; more methods are added by the test.
inline ClassFileBuilder PlainClass(std::string_view name,
                                   std::string_view superclass = "java/lang/Object",
                                   uint16_t access = kPublic | kSuper) {
    ClassFileBuilder b(name, superclass);
    b.access = access;
    AddConstructor(b, superclass);
    return b;
}

/// An interface extending `superinterfaces`.
inline ClassFileBuilder PlainInterface(std::string_view name,
                                       std::vector<std::string_view> superinterfaces = {}) {
    ClassFileBuilder b(name);
    b.access = kPublic | kInterface | kAbstract;
    for (std::string_view s : superinterfaces)
        b.interfaces.push_back(b.classRef(s));
    return b;
}

/// Adds a method that only returns, or an abstract or native one without code.
inline void AddMethod(ClassFileBuilder& b, uint16_t access, std::string_view name,
                      std::string_view descriptor = "()V") {
    Member& m = b.method(access, name, descriptor);
    if (!(access & (kAbstract | kNative)))
        m.attributes.push_back(b.code(0, kLocalsForAnyTestMethod, kReturnOnly));
}

/// java/lang/Object of the tests' library: a constructor, then hashCode, finalize and a final
/// notify, in the slots 0 to 3.
inline ClassFileBuilder TestObject() {
    ClassFileBuilder b("java/lang/Object", std::nullopt);
    AddMethod(b, kPublic, "<init>");
    AddMethod(b, kPublic | kNative, "hashCode", "()I");
    AddMethod(b, kProtected, "finalize");
    AddMethod(b, kPublic | kFinal, "notify");
    return b;
}

class LinkTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
        ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
        appletRecord_ = cvArenaNew<CvClassLoader>();
        cvInitDirectLoader(library_, *cvRomLoader(), nullptr, &libraryFiles_,
                           CvRootClass::Accepted);
        cvInitDirectLoader(applet_, *appletRecord_, &library_, &appletFiles_, CvRootClass::Refused);
        libraryFiles_.add(TestObject(), "java/lang/Object");
    }

    void TearDown() override {
        cvFreeDirectLoader(applet_);
        cvFreeDirectLoader(library_);
        cvFreeSymbols();
        cvFreeHeap();
        cvArenaReset();
    }

    void Library(const ClassFileBuilder& b, std::string_view name) { libraryFiles_.add(b, name); }
    void Applet(const ClassFileBuilder& b, std::string_view name) { appletFiles_.add(b, name); }

    /// The applet's class of that name, prepared; null with the failure in applet_.failure.
    CvClass* Load(std::string_view name) {
        CvClass* cls = cvDirectFind(applet_, name);
        if (cls && cvDirectPrepare(applet_, *cls) != CvJavaError::Done)
            return nullptr;
        return cls;
    }
    /// The error that loading and preparing the class meets; Done when it is ready.
    CvJavaError LoadError(std::string_view name) {
        return Load(name) ? CvJavaError::Done : applet_.failure.error;
    }

    static const CvMethod* MethodNamed(const CvClass& cls, std::string_view name,
                                       std::string_view descriptor = "()V") {
        for (uint32_t i = 0; i < cls.methodCount; i++) {
            const CvMethod& m = cls.methods.get()[i];
            if (cvPoolText(cls, m.nameIndex) == name &&
                cvPoolText(cls, m.descriptorIndex) == descriptor)
                return &m;
        }
        return nullptr;
    }
    /// "Class.method" of what slot `slot` of the class's virtual table runs.
    static std::string SlotText(const CvClass& cls, uint32_t slot) {
        if (slot >= cls.vtableLength)
            return "none";
        const CvMethod& m = *cls.vtable.get()[slot].get();
        const CvClass& owner = *m.declaringClass.get();
        return std::string{cvClassNameText(owner)} + "." +
               std::string{cvPoolText(owner, m.nameIndex)};
    }

    MapBytes libraryFiles_;
    MapBytes appletFiles_;
    CvClassLoader* appletRecord_ = nullptr;
    CvDirectLoader library_;
    CvDirectLoader applet_;
};

}  // namespace link_test

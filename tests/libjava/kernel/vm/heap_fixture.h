#pragma once
// A heap over hand-made classes: java/lang/Object, Class and String with their fixed fields, a
// list node and a class with native resources, all in the ROM loader, with their type maps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "libjava/kernel/vm/gc/class_marking.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "tests/libjava/kernel/vm/class_fixture.h"
#include "tests/libjava/kernel/vm/host_calls_fake.h"

class HeapTest : public ClassModelTest {
protected:
    void SetUp() override {
        ClassModelTest::SetUp();
        ASSERT_EQ(cvInitStringCache(), CvJavaError::Done);
        object_ = Define({.name = "java/lang/Object"});
        Define({.name = "java/lang/Cloneable", .access = Bits(CvClassAccess::Interface)});
        Define({.name = "java/io/Serializable", .access = Bits(CvClassAccess::Interface)});
        classClass_ = Define({.name = "java/lang/Class",
                              .superclass = object_,
                              .instanceWords = kClassObjectInstanceWords});
        SetTypes(classClass_, {CvType::Int, CvType::Int, CvType::Reference, CvType::Reference,
                               CvType::Int, CvType::Int});
        stringClass_ =
            Define({.name = "java/lang/String", .superclass = object_, .instanceWords = 5});
        SetTypes(stringClass_,
                 {CvType::Int, CvType::Reference, CvType::Int, CvType::Int, CvType::Int});
        loaderClass_ =
            Define({.name = "jp/co/ombrel/lang/CLDR", .superclass = object_, .instanceWords = 2});
        SetTypes(loaderClass_, {CvType::Long, CvType::Long});
        node_ = DefineNode("Node", rom_);
        finalizable_ = Define({.name = "Peer",
                               .superclass = object_,
                               .access = static_cast<uint16_t>(Bits(CvClassAccess::Public) |
                                                               Bits(CvClassAccess::Finalizable)),
                               .instanceWords = 1});
        SetTypes(finalizable_, {CvType::Reference});
        cvSetHeapClasses({classClass_, stringClass_, loaderClass_, nullptr, nullptr, nullptr});
    }

    void TearDown() override {
        for (CvClassLoader* loader = rom_->next.get(); loader; loader = loader->next.get())
            cvForgetClassIndex(*loader);
        cvGcSetRootHooks({});
        cvSetHeapClasses({});
        cvFreeStringCache();
        ClassModelTest::TearDown();
        gFakeHostHasFreeMemory = true;
    }

    /// A new heap, with the symbols and the String cache that lived in the old one made again, as
    /// set-up and tear-down do. The classes keep their records; their names' texts are gone.
    static void RestartHeap() {
        cvFreeStringCache();
        cvFreeSymbols();
        cvFreeHeap();
        ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
        ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
        ASSERT_EQ(cvInitStringCache(), CvJavaError::Done);
    }

    static void SetTypes(CvClass* cls, std::initializer_list<CvType> types) {
        auto* map = cvArenaNew<CvType>(types.size());
        std::copy(types.begin(), types.end(), map);
        cls->instanceTypes = cvRefOf(map);
    }

    static void SetStaticTypes(CvClass* cls, std::initializer_list<CvType> types) {
        auto* map = cvArenaNew<CvType>(types.size());
        std::copy(types.begin(), types.end(), map);
        cls->staticTypes = cvRefOf(map);
        cls->staticWords = static_cast<uint32_t>(types.size());
    }

    /// A class of two words: next (a reference) and value (an int).
    CvClass* DefineNode(const char* name, CvClassLoader* loader) {
        CvClass* cls =
            Define({.name = name, .superclass = object_, .loader = loader, .instanceWords = 2});
        SetTypes(cls, {CvType::Reference, CvType::Int});
        return cls;
    }

    /// A node holding `value` in front of the list in `*head`, which is a root of the allocation.
    CvObject* Push(uint32_t* head, int32_t value, bool mayCollect = true) {
        CvObject* node = cvAllocObject(node_, mayCollect, 1, head);
        if (!node)
            return nullptr;
        cvObjectWord(*node, kNext) = *head;
        cvObjectWord(*node, kValue) = static_cast<uint32_t>(value);
        *head = cvReferenceOf(node);
        return node;
    }

    /// The values of a list, first to last.
    static std::vector<int32_t> Values(uint32_t head) {
        std::vector<int32_t> values;
        for (CvObject* node = cvObjectAt(head); node; node = cvObjectAt(cvObjectWord(*node, kNext)))
            values.push_back(static_cast<int32_t>(cvObjectWord(*node, kValue)));
        return values;
    }

    /// Fills the current chunk with unreachable blocks until fewer than `leftWords` words are free.
    static void FillWithGarbage(uint32_t leftWords) {
        for (;;) {
            uint32_t free = cvHeap().current->freeWords();
            if (free <= leftWords)
                return;
            uint32_t words = std::min(free - leftWords, uint32_t{4096});
            ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance,
                                       std::max(words, kBlockHeaderWords + 3), false, 0, nullptr),
                      nullptr);
        }
    }

    /// A loader chained behind the ROM loader, as the ClassLoader natives make one.
    CvClassLoader* ChainedLoader() {
        auto* loader = cvArenaNew<CvClassLoader>();
        loader->next = rom_->next;
        rom_->next = cvRefOf(loader);
        return loader;
    }

    static bool LoaderIsChained(const CvClassLoader* wanted) {
        for (CvClassLoader* loader = cvRomLoader(); loader; loader = loader->next.get()) {
            if (loader == wanted)
                return true;
        }
        return false;
    }

    static constexpr uint32_t kNext = 0;
    static constexpr uint32_t kValue = 1;

    CvClass* object_ = nullptr;
    CvClass* classClass_ = nullptr;
    CvClass* stringClass_ = nullptr;
    CvClass* loaderClass_ = nullptr;
    CvClass* node_ = nullptr;
    CvClass* finalizable_ = nullptr;
};

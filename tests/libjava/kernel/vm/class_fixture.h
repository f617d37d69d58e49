/*
 * Brings up the arena, heap, symbol table and ROM loader for a test and turns short literal specs
 * into linked class records. Define collects a class's constant pool in vectors while it fills the
 * record, since names, classes, fields and methods refer to the pool by index, and copies it into
 * the arena once it stops growing. A superclass or interface has to be defined before the class
 * that names it, because its record is read or pointed at straight away. The records live in the
 * arena, so pointers from Define and NewLoader end with the test.
 */
#pragma once
// Small classes built in the arena as the linking steps would leave them, for tests of the look-ups
// and checks that read class records.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"

struct FieldSpec {
    const char* name;
    const char* descriptor;
    uint16_t flags;  // CvFieldFlag bits
    uint32_t slot = 0;
};

struct MethodSpec {
    const char* name;
    const char* descriptor;
    uint16_t access;  // CvMethodAccess bits
};

struct ClassSpec {
    const char* name;
    CvClass* superclass = nullptr;
    std::vector<CvClass*> interfaces;
    uint16_t access = static_cast<uint16_t>(CvClassAccess::Public);
    std::vector<FieldSpec> fields;
    std::vector<MethodSpec> methods;
    CvClassLoader* loader = nullptr;  // the ROM loader when null
    uint32_t instanceWords = 0;
};

// Gives a plain uint16_t, the type of MethodSpec::access, so two flags can be written straight
// into a spec; a further flag is joined on through Bits.
constexpr uint16_t operator|(CvMethodAccess a, CvMethodAccess b) {
    return static_cast<uint16_t>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}
constexpr uint16_t Bits(CvMethodAccess a) {
    return static_cast<uint16_t>(a);
}
constexpr uint16_t Bits(CvFieldFlag a) {
    return static_cast<uint16_t>(a);
}
constexpr uint16_t Bits(CvClassAccess a) {
    return static_cast<uint16_t>(a);
}

/// A virtual machine's class model over an empty image: arena, heap, symbols and a ROM loader.
class ClassModelTest : public testing::Test {
protected:
    // A failed assertion here ends SetUp; GoogleTest then skips the test body but still runs
    // TearDown.
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
        ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
        rom_ = cvRomLoader();
    }

    // The arena is reset last, because the class and loader records live in it and the steps
    // before may still reach them.
    void TearDown() override {
        cvForgetAllClassIndexes();
        cvFreeSymbols();
        cvFreeHeap();
        cvArenaReset();
    }

    /// A loader record as the ClassLoader natives make one; the arena's reset frees it.
    static CvClassLoader* NewLoader() { return cvArenaNew<CvClassLoader>(); }

    /// A laid-out class pushed on its loader's chain. Its virtual table holds the superclass's
    /// slots and then one new slot per instance method.
    CvClass* Define(const ClassSpec& spec) {
        auto* cls = cvArenaNew<CvClass>();
        cls->access.bits = static_cast<uint16_t>(spec.access | Bits(CvClassAccess::RunTimeRecord));
        cls->linkState = CvLinkState::LaidOut;
        cls->form = CvClassForm::Class;
        cls->classSlot = -1;
        CvClassLoader* loader = spec.loader ? spec.loader : rom_;
        cls->loader = cvRefOf(loader);

        // Slot 0 is a filler, so that no entry added later has index 0. Tags and entries grow in
        // step, which lets one index serve both: the class's name, added first, gets index 1.
        std::vector<CvCpTag> tags{CvCpTag::Empty};
        std::vector<uint32_t> entries{0};
        auto add = [&](CvCpTag tag, uint32_t entry) {
            tags.push_back(tag);
            entries.push_back(entry);
            return static_cast<uint16_t>(entries.size() - 1);
        };
        auto utf8 = [&](const char* text) { return add(CvCpTag::Utf8, cvMakeSymbol(text)); };

        cls->nameIndex = utf8(spec.name);
        // A class entry holds the arena offset of the record itself, as after resolution, and not
        // the index of a name.
        cls->thisClassIndex = add(CvCpTag::Class, cvRefOf(cls).offset);
        if (spec.superclass) {
            cls->superclass = cvRefOf(spec.superclass);
            cls->superclassIndex = add(CvCpTag::Class, cvRefOf(spec.superclass).offset);
            cls->instanceWords = spec.superclass->instanceWords;
        }
        // Words add up down the chain: a superclass of 2 words and a spec of 1 give 3. Without a
        // superclass nothing was assigned before, so the sum counts on a new record starting at 0.
        cls->instanceWords += spec.instanceWords;
        cls->interfaceCount = static_cast<uint16_t>(spec.interfaces.size());
        if (!spec.interfaces.empty()) {
            auto* list = cvArenaNew<uint16_t>(spec.interfaces.size());
            for (size_t i = 0; i < spec.interfaces.size(); i++)
                list[i] = add(CvCpTag::Class, cvRefOf(spec.interfaces[i]).offset);
            cls->interfaces = cvRefOf(list);
        }
        cls->fieldCount = static_cast<uint16_t>(spec.fields.size());
        if (!spec.fields.empty()) {
            auto* fields = cvArenaNew<CvField>(spec.fields.size());
            for (size_t i = 0; i < spec.fields.size(); i++) {
                fields[i].declaringClass = cvRefOf(cls);
                fields[i].flags = spec.fields[i].flags;
                fields[i].nameIndex = utf8(spec.fields[i].name);
                fields[i].descriptorIndex = utf8(spec.fields[i].descriptor);
                fields[i].slot = spec.fields[i].slot;
            }
            cls->fields = cvRefOf(fields);
        }
        std::vector<CvRef<CvMethod>> vtable;
        if (spec.superclass && spec.superclass->vtableLength) {
            const CvRef<CvMethod>* inherited = spec.superclass->vtable.get();
            vtable.assign(inherited, inherited + spec.superclass->vtableLength);
        }
        cls->methodCount = static_cast<uint16_t>(spec.methods.size());
        if (!spec.methods.empty()) {
            auto* methods = cvArenaNew<CvMethod>(spec.methods.size());
            for (size_t i = 0; i < spec.methods.size(); i++) {
                methods[i].declaringClass = cvRefOf(cls);
                methods[i].access.bits = spec.methods[i].access;
                methods[i].nameIndex = utf8(spec.methods[i].name);
                methods[i].descriptorIndex = utf8(spec.methods[i].descriptor);
                // Static methods and the methods of interfaces get no table slot. Any other gets a
                // fresh one, even where its name and descriptor match an inherited method, whose
                // slot stays as it was: after 2 inherited slots the first instance method here has
                // tableIndex 2.
                if (!methods[i].has(CvMethodAccess::Static) && !cls->isInterface()) {
                    methods[i].tableIndex = static_cast<uint32_t>(vtable.size());
                    vtable.push_back(cvRefOf(&methods[i]));
                }
            }
            cls->methods = cvRefOf(methods);
        }
        if (!vtable.empty()) {
            auto* table = cvArenaNew<CvRef<CvMethod>>(vtable.size());
            std::copy(vtable.begin(), vtable.end(), table);
            cls->vtable = cvRefOf(table);
            cls->vtableLength = static_cast<uint32_t>(vtable.size());
        }
        // Taken only now, because the interfaces, fields and methods above each add entries to the
        // pool. The count includes slot 0.
        cls->constantPoolCount = static_cast<uint16_t>(entries.size());
        auto* tagArray = cvArenaNew<CvCpTag>(tags.size());
        std::copy(tags.begin(), tags.end(), tagArray);
        auto* entryArray = cvArenaNew<uint32_t>(entries.size());
        std::copy(entries.begin(), entries.end(), entryArray);
        cls->cpTags = cvRefOf(tagArray);
        cls->cpEntries = cvRefOf(entryArray);
        cvPushLoaderClass(*loader, *cls);
        return cls;
    }

    static CvTypeWord Type(const CvClass* cls) { return CvTypeWord::of(cvRefOf(cls)); }
    static CvTypeWord Type(const CvArrayClass* array) { return CvTypeWord::of(cvRefOf(array)); }

    CvClassLoader* rom_ = nullptr;
};

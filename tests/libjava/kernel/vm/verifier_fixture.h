#pragma once
// A small world of classes for the verifier's tests, and a builder of classes and bytecode.

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verifier.h"

namespace verifier_test {

/// A class as the fake world knows it.
struct FakeClass {
    std::string name;
    std::string super;  // empty for java/lang/Object
    bool isInterface = false;
    std::map<std::string, int> members;  // "name descriptor" -> access flags
};

/// Classes by name, answering the verifier's callbacks and its class look-ups. Counts handles so
/// that a test can see that every one was given back.
class FakeWorld : public CvClassSource {
public:
    FakeWorld() {
        // Reference maps live in the arena.
        (void)cvArenaReserve();
        findClass = &FakeWorld::Find;
        Add("java/lang/Object", "").members["clone ()Ljava/lang/Object;"] = 0x0004;
        Add("java/lang/Throwable", "java/lang/Object");
        Add("java/lang/Exception", "java/lang/Throwable");
        Add("java/lang/RuntimeException", "java/lang/Exception");
        Add("java/lang/Error", "java/lang/Throwable");
        Add("java/lang/String", "java/lang/Object");
        Add("java/lang/Class", "java/lang/Object");
        Add("java/lang/Cloneable", "java/lang/Object", true);
        Add("java/io/Serializable", "java/lang/Object", true);
        callbacks.superclass = [](CvClass* h) -> CvClass* {
            FakeClass& c = Of(h);
            if (c.super.empty())
                return nullptr;
            ++current->held;
            return Handle(current->classes.at(c.super));
        };
        callbacks.sameClass = [](CvClass* a, CvClass* b) { return a == b; };
        callbacks.acquireLong = callbacks.acquireShort = [](CvClass* h) {
            ++current->held;
            return h;
        };
        callbacks.releaseLong = callbacks.releaseShort = [](CvClass*) { --current->held; };
        callbacks.name = [](CvClass* h) -> std::string_view { return Of(h).name; };
        callbacks.isInterface = [](CvClass* h) { return Of(h).isInterface; };
        callbacks.samePackage = [](CvClass* a, CvClass* b) {
            return Package(Of(a).name) == Package(Of(b).name);
        };
        callbacks.declaredMemberAccess = [](CvClass* h, std::string_view name,
                                            std::string_view descriptor, bool) {
            auto& members = Of(h).members;
            auto found = members.find(std::string(name) + " " + std::string(descriptor));
            return found == members.end() ? -1 : found->second;
        };
    }

    FakeClass& Add(const std::string& name, const std::string& super, bool isInterface = false) {
        FakeClass& c = classes[name];
        c.name = name;
        c.super = super;
        c.isInterface = isInterface;
        return c;
    }

    CvClass* HandleOf(const std::string& name) { return Handle(classes.at(name)); }

    CvVerifierCallbacks callbacks{};
    std::map<std::string, FakeClass> classes;
    /// Handles given out and not yet given back.
    int held = 0;
    /// The world that the callbacks answer for: the one of the running test.
    static inline FakeWorld* current = nullptr;

private:
    static FakeClass& Of(CvClass* h) { return *reinterpret_cast<FakeClass*>(h); }
    static CvClass* Handle(FakeClass& c) { return reinterpret_cast<CvClass*>(&c); }
    static std::string_view Package(std::string_view name) {
        const size_t slash = name.rfind('/');
        return slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash);
    }
    static CvClass* Find(CvClassSource& source, CvClass*, std::string_view name) {
        auto& world = static_cast<FakeWorld&>(source);
        auto found = world.classes.find(std::string(name));
        return found == world.classes.end() ? nullptr : Handle(found->second);
    }
};

/// Bytecode, written a piece at a time.
class Code {
public:
    Code& op(CvOp op) {
        bytes.push_back(static_cast<uint8_t>(op));
        return *this;
    }
    Code& u8(int value) {
        bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    Code& u16(int value) { return u8(value >> 8).u8(value); }
    Code& u32(int64_t value) {
        return u16(static_cast<int>(value >> 16)).u16(static_cast<int>(value));
    }
    /// Zero bytes up to the next 4-byte boundary, as a switch needs.
    Code& pad() {
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
    uint32_t here() const { return static_cast<uint32_t>(bytes.size()); }

    std::vector<uint8_t> bytes;
};

struct TestMethod {
    std::string name;
    std::string descriptor;
    uint16_t access = 0x0001;
    uint16_t maxStack = 0;
    uint16_t maxLocals = 0;
    std::vector<uint8_t> code;
    std::vector<CvVerifierHandler> handlers;
    std::vector<uint16_t> exceptions;
};

/// A class to verify, with its constant pool.
class TestClass {
public:
    explicit TestClass(std::string name = "pkg/Test", std::string super = "java/lang/Object")
        : name(std::move(name)), super(std::move(super)) {
        pool.emplace_back();
    }

    int ClassRef(std::string_view className) {
        return Add({CvVerifierConstantKind::Class, Text(className)});
    }
    int FieldRef(std::string_view owner, std::string_view field, std::string_view descriptor) {
        return Add({CvVerifierConstantKind::FieldRef, Text(owner), Text(field), Text(descriptor)});
    }
    int MethodRef(std::string_view owner, std::string_view method, std::string_view descriptor,
                  bool interfaceMethod = false) {
        return Add({interfaceMethod ? CvVerifierConstantKind::InterfaceMethodRef
                                    : CvVerifierConstantKind::MethodRef,
                    Text(owner), Text(method), Text(descriptor)});
    }
    int StringConstant() { return Add({CvVerifierConstantKind::String}); }
    int IntConstant() { return Add({CvVerifierConstantKind::Integer}); }
    int LongConstant() {
        const int at = Add({CvVerifierConstantKind::Long});
        pool.emplace_back();
        return at;
    }

    TestMethod& Method(std::string methodName, std::string descriptor, uint16_t maxStack,
                       uint16_t maxLocals, const Code& code, uint16_t access = 0x0001) {
        methods.push_back({std::move(methodName), std::move(descriptor), access, maxStack,
                           maxLocals, code.bytes});
        return methods.back();
    }

    ~TestClass() { cvDiscardRefMaps(view, 0); }

    /// The verifier's view; valid while this class lives.
    CvVerifierClass& View(FakeWorld& world) {
        world.Add(name, super);
        cvDiscardRefMaps(view, 0);
        views.clear();
        for (TestMethod& m : methods)
            views.push_back({m.name, m.descriptor, m.access, m.maxStack, m.maxLocals, m.code,
                             m.handlers, m.exceptions});
        view = {world.HandleOf(name), name, super, pool, fields, views};
        return view;
    }

    std::string name;
    std::string super;
    std::vector<CvVerifierConstant> pool;
    std::vector<CvVerifierField> fields;
    std::deque<TestMethod> methods;
    std::vector<CvVerifierMethod> views;
    CvVerifierClass view{};

private:
    int Add(CvVerifierConstant c) {
        pool.push_back(c);
        return static_cast<int>(pool.size() - 1);
    }
    std::string_view Text(std::string_view s) { return texts.emplace_back(s); }
    std::deque<std::string> texts;
};

/// Verifies `cls` in `world`: "" when it passes, else the verifier's message. Maps are kept in
/// the view for the test to read; every class handle must have been given back.
inline std::string Verify(TestClass& cls, FakeWorld& world, CvVerifierEnv* envOut = nullptr) {
    FakeWorld::current = &world;
    CvVerifierEnv env{&world.callbacks, &world};
    char message[kVerifierMessageBytes];
    const bool ok = cvVerify(env, cls.View(world), message);
    if (envOut)
        *envOut = env;
    if (world.held != 0)
        return "handles still held";
    return ok ? "" : message;
}

/// The shape of a verified method's reference map.
inline CvRefMapShape ShapeOf(const CvVerifierMethod& m) {
    return {static_cast<uint32_t>(m.code.size()), m.maxStack, m.maxLocals};
}

/// The reference map's record at `pc` as text: a letter a local, then '|', then a letter a stack
/// word: R a reference, ? the type of the jsr that entered the subroutine (locals only), . neither.
/// "none" when `pc` is no point where the collector may look.
inline std::string RecordAt(const CvVerifierMethod& m, uint32_t pc) {
    CvRefMapEntry e;
    if (!cvFindRefMapEntry(m.refMap, ShapeOf(m), pc, e))
        return "none";
    std::string text;
    for (uint32_t i = 0; i < e.locals; ++i)
        text += cvRefMapBit(e.localBits, i) ? 'R' : cvRefMapBit(e.localUnknown, i) ? '?' : '.';
    text += '|';
    for (uint32_t i = 0; i < e.stack; ++i)
        text += cvRefMapBit(e.stackBits, i) ? 'R' : '.';
    return text;
}

}  // namespace verifier_test

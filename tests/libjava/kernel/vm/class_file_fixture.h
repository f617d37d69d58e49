/*
 * Reads compiled class files into the structures the verifier takes, and verifies them against a
 * FakeWorld filled from the same folders. ReadClassFile decodes the constant pool in two passes,
 * then takes fields and methods in file order. ClassFolder registers each class it keeps with the
 * world and builds its view, which Verify hands to cvVerify. A view leans on data inside its
 * LoadedClass, so that object must stay alive and in place while the view is in use.
 */
#pragma once
// Class files that the compiler emitted, read just far enough for the verifier's view, and a
// world that holds all of one folder's classes.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/libjava/kernel/vm/class_file_tags.h"
#include "tests/libjava/kernel/vm/verifier_fixture.h"

namespace verifier_test {

/// One class read from its file.
struct LoadedClass {
    std::string name;
    std::string super;
    uint16_t access = 0;
    // Owns the strings behind the string_views that ReadClassFile hands out. A deque leaves its
    // elements in place as it grows at the end; a vector would move them and break the views.
    std::deque<std::string> texts;
    std::vector<CvVerifierConstant> pool;
    std::vector<CvVerifierField> fields;
    std::vector<std::string> fieldKeys;  // "name descriptor"
    std::deque<TestMethod> methods;
    std::vector<CvVerifierMethod> views;
    // Value-initialised because the destructor passes it on even for a class that was dropped
    // before its view was filled.
    CvVerifierClass view{};

    // The destructor body runs before the members are destroyed, so the methods and views are
    // still there for this call.
    ~LoadedClass() { cvDiscardRefMaps(view, 0); }
};

/// A bounds-checked reader of a class file's big-endian fields; `ok` turns false past the end.
class ClassBytes {
public:
    explicit ClassBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // Past the end this yields 0 and clears ok, which is never set back, so a caller can read on
    // and test ok later.
    uint32_t u1() { return at_ < bytes_.size() ? bytes_[at_++] : (ok = false, 0u); }
    uint32_t u2() { return (u1() << 8) | u1(); }
    uint32_t u4() { return (u2() << 16) | u2(); }
    std::vector<uint8_t> take(size_t n) {
        // All or nothing: with 3 bytes left, take(4) consumes none, returns an empty vector and
        // clears ok.
        if (at_ + n > bytes_.size()) {
            ok = false;
            return {};
        }
        std::vector<uint8_t> out(bytes_.begin() + at_, bytes_.begin() + at_ + n);
        at_ += n;
        return out;
    }
    void skip(size_t n) { take(n); }
    bool ok = true;

private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

inline bool ReadClassFile(const std::filesystem::path& path, LoadedClass& out) {
    std::ifstream file(path, std::ios::binary);
    ClassBytes in(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
    // The magic number and the version are read past, not checked.
    in.u4();
    in.u2();
    in.u2();
    const uint32_t count = in.u2();
    // Entries may point forward to higher indices, so the first pass only collects the numbers and
    // texts, and the second resolves them.
    struct Raw {
        uint8_t tag = 0;
        uint32_t a = 0, b = 0;
        std::string text;
    };
    std::vector<Raw> raw(count);
    for (uint32_t i = 1; i < count && in.ok; ++i) {
        Raw& r = raw[i];
        r.tag = static_cast<uint8_t>(in.u1());
        switch (r.tag) {
        case kTagUtf8: {
            const auto bytes = in.take(in.u2());
            r.text.assign(bytes.begin(), bytes.end());
            break;
        }
        case kTagInteger:
        case kTagFloat: in.u4(); break;
        case kTagLong:
        case kTagDouble:
            in.u4(), in.u4();
            // The entry takes two indices: after a long at 5 the next entry is 7, and slot 6 stays
            // blank with tag 0.
            ++i;
            break;
        case kTagClass:
        case kTagString: r.a = in.u2(); break;
        default:
            r.a = in.u2();
            r.b = in.u2();
            break;
        }
    }
    // Copies the text into out.texts, so the view outlives raw. An index outside the pool gives an
    // empty text instead of a bad access.
    auto text = [&](uint32_t i) -> std::string_view {
        return out.texts.emplace_back(i < count ? raw[i].text : "");
    };
    // Takes one step more than text(): from a Class entry to the Utf8 entry it names. If entry 4
    // is a Class with a = 3, className(4) is the text of entry 3.
    auto className = [&](uint32_t i) { return text(i < count ? raw[i].a : 0); };
    out.pool.assign(count, {});
    using Kind = CvVerifierConstantKind;
    for (uint32_t i = 1; i < count; ++i) {
        const Raw& r = raw[i];
        CvVerifierConstant& c = out.pool[i];
        switch (r.tag) {
        case kTagUtf8: c.kind = Kind::Utf8; break;
        case kTagInteger: c.kind = Kind::Integer; break;
        case kTagFloat: c.kind = Kind::Float; break;
        case kTagLong: c.kind = Kind::Long; break;
        case kTagDouble: c.kind = Kind::Double; break;
        case kTagString: c.kind = Kind::String; break;
        case kTagClass:
            c.kind = Kind::Class;
            c.className = text(r.a);
            break;
        case kTagFieldref:
        case kTagMethodref:
        case kTagInterfaceMethodref: {
            c.kind = r.tag == kTagFieldref    ? Kind::FieldRef
                     : r.tag == kTagMethodref ? Kind::MethodRef
                                              : Kind::InterfaceMethodRef;
            c.className = className(r.a);
            // An index out of range falls back to the blank entry 0, so name and descriptor come
            // out empty.
            const Raw& nat = raw[r.b < count ? r.b : 0];
            c.name = text(nat.a);
            c.descriptor = text(nat.b);
            break;
        }
        case kTagNameAndType: c.kind = Kind::NameAndType; break;
        default: break;
        }
    }
    out.access = static_cast<uint16_t>(in.u2());
    out.name = className(in.u2());
    const uint32_t super = in.u2();
    out.super = super ? std::string(className(super)) : "";
    // Interfaces are two-byte indices and are dropped; the world is told only the superclass.
    in.skip(2 * in.u2());
    auto skipAttributes = [&] {
        for (uint32_t n = in.u2(); n > 0 && in.ok; --n) {
            in.u2();
            in.skip(in.u4());
        }
    };
    for (uint32_t n = in.u2(); n > 0 && in.ok; --n) {
        const uint16_t access = static_cast<uint16_t>(in.u2());
        out.fields.push_back({text(in.u2()), access});
        // Kept in step with fields by position; AddFolder pairs the two by index.
        out.fieldKeys.push_back(std::string(out.fields.back().name) + " " +
                                std::string(text(in.u2())));
        skipAttributes();
    }
    for (uint32_t n = in.u2(); n > 0 && in.ok; --n) {
        TestMethod& m = out.methods.emplace_back();
        m.access = static_cast<uint16_t>(in.u2());
        m.name = text(in.u2());
        m.descriptor = text(in.u2());
        for (uint32_t a = in.u2(); a > 0 && in.ok; --a) {
            const std::string_view attribute = text(in.u2());
            // Only attributes of other names are skipped by this length. Code and Exceptions are
            // read field by field and must be consumed to their end, or the next attribute would
            // be read from the wrong place.
            const uint32_t length = in.u4();
            if (attribute == "Code") {
                m.maxStack = static_cast<uint16_t>(in.u2());
                m.maxLocals = static_cast<uint16_t>(in.u2());
                m.code = in.take(in.u4());
                for (uint32_t h = in.u2(); h > 0 && in.ok; --h) {
                    CvVerifierHandler e;
                    e.startPc = static_cast<uint16_t>(in.u2());
                    e.endPc = static_cast<uint16_t>(in.u2());
                    e.handlerPc = static_cast<uint16_t>(in.u2());
                    e.catchType = static_cast<uint16_t>(in.u2());
                    m.handlers.push_back(e);
                }
                skipAttributes();
            } else if (attribute == "Exceptions") {
                for (uint32_t e = in.u2(); e > 0; --e)
                    m.exceptions.push_back(static_cast<uint16_t>(in.u2()));
            } else {
                in.skip(length);
            }
        }
    }
    // The views are made last, when code, handlers and exceptions are complete for every method.
    for (TestMethod& m : out.methods)
        out.views.push_back({m.name, m.descriptor, m.access, m.maxStack, m.maxLocals, m.code,
                             m.handlers, m.exceptions});
    return in.ok;
}

/// Every class file below `folder`, known to one world.
struct ClassFolder {
    FakeWorld world;
    std::vector<std::unique_ptr<LoadedClass>> classes;

    explicit ClassFolder(const std::filesystem::path& folder) : ClassFolder({folder}) {}

    /// The classes of several folders; a class found in an earlier folder hides a later one.
    explicit ClassFolder(std::initializer_list<std::filesystem::path> folders) {
        // AddFolder skips a name the world already knows, so a class left in here would hide the
        // one read from a file.
        world.classes.clear();
        for (const auto& folder : folders)
            AddFolder(folder);
        for (auto& cls : classes)
            cls->view = {world.HandleOf(cls->name),
                         cls->name,
                         cls->super,
                         cls->pool,
                         cls->fields,
                         cls->views};
    }

    void AddFolder(const std::filesystem::path& folder) {
        // Throws if the folder cannot be opened. The order of entries is unspecified, so which of
        // two equal names inside one folder wins is not fixed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".class")
                continue;
            auto cls = std::make_unique<LoadedClass>();
            // A file that ends too early is skipped without a message, just like a duplicate, so
            // tests should check how many classes were loaded.
            if (!ReadClassFile(entry.path(), *cls) || world.classes.count(cls->name))
                continue;
            // 0x0200 is the interface flag of a class file.
            FakeClass& known = world.Add(cls->name, cls->super, cls->access & 0x0200);
            // Methods and fields share one map, with keys such as "twice (J)J" and "K I". They
            // cannot clash, because only a method descriptor starts with a parenthesis.
            for (const TestMethod& m : cls->methods)
                known.members[m.name + " " + m.descriptor] = m.access;
            for (size_t f = 0; f < cls->fields.size(); ++f)
                known.members[cls->fieldKeys[f]] = cls->fields[f].access;
            classes.push_back(std::move(cls));
        }
        // Runs after the scan, so every class kept from this folder is in the world before its
        // handle is asked for.
        for (auto& cls : classes)
            cls->view = {world.HandleOf(cls->name),
                         cls->name,
                         cls->super,
                         cls->pool,
                         cls->fields,
                         cls->views};
    }

    LoadedClass* Find(std::string_view name) {
        for (auto& cls : classes)
            if (cls->name == name)
                return cls.get();
        return nullptr;
    }

    /// "" when `cls` verifies, else the message.
    std::string Verify(LoadedClass& cls) {
        // Set on each call, so tests can use several folders in turn; it still points to this
        // world afterwards.
        FakeWorld::current = &world;
        CvVerifierEnv env{&world.callbacks, &world};
        char message[kVerifierMessageBytes];
        const bool ok = cvVerify(env, cls.view, message);
        // Checked before the result, so a class that verifies still fails here if the world counts
        // handles not given back.
        if (world.held != 0)
            return "handles still held";
        return ok ? "" : message;
    }
};

}  // namespace verifier_test

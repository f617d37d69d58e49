/*
 * Assembles a class file in memory from parts that a test sets freely, then writes them out as
 * big-endian bytes. Making constants, members or attributes adds pool entries on the way, and the
 * parts keep the 16-bit indices handed back. The version must be set before a Code attribute is
 * made, because its layout depends on it. build() checks nothing, so wrong counts, lengths or
 * indices reach the output as they stand.
 */
#pragma once
// Builds class files byte by byte for the tests, including files that lie.

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/libjava/kernel/vm/class_file_tags.h"

namespace classfile_test {

using ByteVector = std::vector<uint8_t>;

/// Appends big-endian values.
struct Emit {
    ByteVector& out;
    Emit& u8(uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // Values are cut to their low bits without a check: u16(0x12345) writes 23 45. Sizes wrap the
    // same way, so a text of 65536 bytes would get length 0.
    Emit& u16(uint32_t v) { return u8(v >> 8).u8(v); }
    Emit& u32(uint32_t v) { return u16(v >> 16).u16(v); }
    Emit& bytes(const ByteVector& b) {
        out.insert(out.end(), b.begin(), b.end());
        return *this;
    }
    Emit& text(std::string_view t) {
        out.insert(out.end(), t.begin(), t.end());
        return *this;
    }
};

// Access flags and pool tags as a class file writes them.
enum : uint16_t {
    kPublic = 0x0001,
    kPrivate = 0x0002,
    kProtected = 0x0004,
    kStatic = 0x0008,
    kFinal = 0x0010,
    kSuper = 0x0020,
    kVolatile = 0x0040,
    kNative = 0x0100,
    kInterface = 0x0200,
    kAbstract = 0x0400,
};
// A name index and the raw body. An overriding length changes just the length field; the whole
// body is still written, so a reader that follows the false length lands in the wrong place.
struct Attribute {
    uint16_t name;
    ByteVector body;
    /// The length to write in place of the body's own.
    std::optional<uint32_t> length;
};

struct Member {
    uint16_t access;
    uint16_t name;
    uint16_t descriptor;
    std::vector<Attribute> attributes;
};

struct Handler {
    uint16_t start, end, handler, catchType;
};

/// A class file in parts. Pool entries are shared by value; `raw` adds one as given.
class ClassFileBuilder {
public:
    explicit ClassFileBuilder(std::string_view name = "Small",
                              std::optional<std::string_view> superclass = "java/lang/Object") {
        // The member initialisers have run by now, so numbering starts at 1. The defaults take
        // four entries: the text Small at 1 and its Class at 2, then Object's at 3 and 4. Without
        // a superclass the index is 0, as the format has it for java/lang/Object itself.
        thisClass = classRef(name);
        superClass = superclass ? classRef(*superclass) : 0;
    }

    uint16_t major = 45;
    uint16_t minor = 3;
    uint16_t access = kPublic | kSuper;
    uint16_t thisClass = 0;
    uint16_t superClass = 0;
    std::vector<uint16_t> interfaces;
    std::vector<Member> fields;
    std::vector<Member> methods;
    std::vector<Attribute> attributes;
    /// Overrides the pool count written.
    std::optional<uint16_t> poolCount;

    uint16_t utf8(std::string_view text) {
        ByteVector entry;
        Emit{entry}.u8(kTagUtf8).u16(static_cast<uint32_t>(text.size())).text(text);
        return shared(entry);
    }
    uint16_t classRef(std::string_view name) { return indexed(kTagClass, utf8(name)); }
    uint16_t string(std::string_view text) { return indexed(kTagString, utf8(text)); }
    uint16_t integer(int32_t value) {
        ByteVector entry;
        Emit{entry}.u8(kTagInteger).u32(static_cast<uint32_t>(value));
        return shared(entry);
    }
    uint16_t floatValue(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        ByteVector entry;
        Emit{entry}.u8(kTagFloat).u32(bits);
        return shared(entry);
    }
    // Long and double entries take two pool indices, so after one at index 5 the next entry gets
    // 7. The tag parameter lets doubleValue send its bit pattern through the same code.
    uint16_t longValue(int64_t value, uint8_t tag = kTagLong) {
        ByteVector entry;
        Emit{entry}
            .u8(tag)
            .u32(static_cast<uint32_t>(uint64_t(value) >> 32))
            .u32(static_cast<uint32_t>(value));
        return shared(entry, 2);
    }
    uint16_t doubleValue(double value) {
        int64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return longValue(bits, kTagDouble);
    }
    uint16_t nameAndType(std::string_view name, std::string_view descriptor) {
        // C++ leaves the order of the two utf8 calls open, so do not rely on which text gets the
        // lower index.
        return pair(kTagNameAndType, utf8(name), utf8(descriptor));
    }
    uint16_t fieldRef(std::string_view owner, std::string_view name, std::string_view descriptor) {
        return pair(kTagFieldref, classRef(owner), nameAndType(name, descriptor));
    }
    uint16_t methodRef(std::string_view owner, std::string_view name, std::string_view descriptor,
                       uint8_t tag = kTagMethodref) {
        return pair(tag, classRef(owner), nameAndType(name, descriptor));
    }
    uint16_t indexed(uint8_t tag, uint16_t index) {
        ByteVector entry;
        Emit{entry}.u8(tag).u16(index);
        return shared(entry);
    }
    uint16_t pair(uint8_t tag, uint16_t first, uint16_t second) {
        ByteVector entry;
        Emit{entry}.u8(tag).u16(first).u16(second);
        return shared(entry);
    }
    /// An entry exactly as given, never shared.
    uint16_t raw(const ByteVector& entry, uint16_t slots = 1) {
        // Nothing is recorded in index_ here, so an equal entry added later through shared() gets
        // its own index. The slots value moves only the numbering, not the bytes written.
        const auto index = next_;
        pool_.push_back(entry);
        next_ = static_cast<uint16_t>(next_ + slots);
        return index;
    }
    uint16_t nextIndex() const { return next_; }

    // The reference points into the vector, and the next field() call may leave it dangling, so
    // attach attributes at once. The same holds for method().
    Member& field(uint16_t flags, std::string_view name, std::string_view descriptor) {
        fields.push_back({flags, utf8(name), utf8(descriptor), {}});
        return fields.back();
    }
    Member& method(uint16_t flags, std::string_view name, std::string_view descriptor) {
        methods.push_back({flags, utf8(name), utf8(descriptor), {}});
        return methods.back();
    }
    Attribute attribute(std::string_view name, ByteVector body) {
        return {utf8(name), std::move(body), {}};
    }
    /// An attribute whose body is one u16, as ConstantValue and SourceFile are.
    Attribute indexAttribute(std::string_view name, uint16_t index) {
        ByteVector body;
        Emit{body}.u16(index);
        return attribute(name, body);
    }
    Attribute constantValue(uint16_t index) { return indexAttribute("ConstantValue", index); }
    Attribute code(uint16_t maxStack, uint16_t maxLocals, const ByteVector& bytecode,
                   const std::vector<Handler>& handlers = {},
                   const std::vector<Attribute>& inner = {}) {
        ByteVector body;
        Emit e{body};
        // The version is read now, not in build(). Before 45.3 the stack and locals take one byte
        // each and the code length two; from 45.3 on they take 2, 2 and 4.
        if (narrowCode())
            e.u8(maxStack).u8(maxLocals).u16(static_cast<uint32_t>(bytecode.size()));
        else
            e.u16(maxStack).u16(maxLocals).u32(static_cast<uint32_t>(bytecode.size()));
        e.bytes(bytecode).u16(static_cast<uint32_t>(handlers.size()));
        for (const Handler& h : handlers)
            e.u16(h.start).u16(h.end).u16(h.handler).u16(h.catchType);
        writeAttributes(e, inner);
        return attribute("Code", body);
    }
    Attribute exceptions(const std::vector<uint16_t>& classes) {
        ByteVector body;
        Emit e{body};
        e.u16(static_cast<uint32_t>(classes.size()));
        for (uint16_t c : classes)
            e.u16(c);
        return attribute("Exceptions", body);
    }

    ByteVector build() const {
        ByteVector out;
        Emit e{out};
        // The count is one more than the highest index used, which is what next_ holds: 14 slots
        // give 15. Setting poolCount replaces the number only; the entries that follow stay the
        // same.
        e.u32(0xCAFEBABE).u16(minor).u16(major).u16(poolCount.value_or(next_));
        for (const ByteVector& entry : pool_)
            e.bytes(entry);
        e.u16(access).u16(thisClass).u16(superClass).u16(static_cast<uint32_t>(interfaces.size()));
        for (uint16_t i : interfaces)
            e.u16(i);
        writeMembers(e, fields);
        writeMembers(e, methods);
        writeAttributes(e, attributes);
        return out;
    }

private:
    bool narrowCode() const { return major == 45 && minor < 3; }

    // The key is the entry's full bytes, tag included, so a Class and a String over the same text
    // stay apart. A hit returns the old index and leaves next_ alone.
    uint16_t shared(const ByteVector& entry, uint16_t slots = 1) {
        const auto found = index_.find(entry);
        if (found != index_.end())
            return found->second;
        const uint16_t index = raw(entry, slots);
        index_.emplace(entry, index);
        return index;
    }

    static void writeAttributes(Emit& e, const std::vector<Attribute>& attributes) {
        e.u16(static_cast<uint32_t>(attributes.size()));
        for (const Attribute& a : attributes)
            e.u16(a.name)
                .u32(a.length.value_or(static_cast<uint32_t>(a.body.size())))
                .bytes(a.body);
    }
    static void writeMembers(Emit& e, const std::vector<Member>& members) {
        e.u16(static_cast<uint32_t>(members.size()));
        for (const Member& m : members) {
            e.u16(m.access).u16(m.name).u16(m.descriptor);
            writeAttributes(e, m.attributes);
        }
    }

    // A two-slot entry is one element here, so a position in this vector is not a pool index.
    std::vector<ByteVector> pool_;
    std::map<ByteVector, uint16_t> index_;
    // The format reserves index 0 to mean no entry.
    uint16_t next_ = 1;
};

/// The bytecode of a method that does nothing.
inline const ByteVector kReturnOnly = {0xB1};

/// A small class that every check passes: a constant, a field, a constructor and a method. Its code
/// is written for the version given.
inline ClassFileBuilder SmallClass(std::string_view name = "Small", uint16_t major = 45,
                                   uint16_t minor = 3) {
    ClassFileBuilder b(name);
    // The version has to be in place before b.code() runs below, since that picks the Code layout
    // from it.
    b.major = major;
    b.minor = minor;
    b.field(kPublic | kStatic | kFinal, "K", "I")
        .attributes.push_back(b.constantValue(b.integer(7)));
    b.field(kPrivate, "text", "Ljava/lang/String;");
    // The index is needed as a number because invokespecial (0xB7) carries it in two operand
    // bytes, high byte first. With the default name it is 14, giving 00 0E.
    const uint16_t superInit = b.methodRef("java/lang/Object", "<init>", "()V");
    b.method(kPublic, "<init>", "()V")
        .attributes.push_back(
            b.code(1, 1, {0x2A, 0xB7, uint8_t(superInit >> 8), uint8_t(superInit), 0xB1}));
    // The code is lload_0 twice, ladd, lreturn: two longs on the stack need four words, and the
    // one long argument fills both local slots.
    b.method(kPublic | kStatic, "twice", "(J)J")
        .attributes.push_back(b.code(4, 2, {0x1E, 0x1E, 0x61, 0xAD}));
    b.attributes.push_back(b.indexAttribute("SourceFile", b.utf8("Small.java")));
    return b;
}

}  // namespace classfile_test

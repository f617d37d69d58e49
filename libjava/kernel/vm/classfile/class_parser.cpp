/*
 * Turns the bytes of a class file into a CvClass record in two passes: the format checker goes
 * over the bytes first, and ClassParser then reads them again from the same position to fill the
 * record. A finding of the checker becomes a Java error through a table searched by message text.
 * ClassParser walks the file strictly in order, because later parts lean on earlier ones: names
 * are looked up in the constant pool, and the method checks need the class's own access bits. Its
 * steps share one status, which holds the first failure and turns later reads into no-ops. When
 * either pass fails, the record's data is freed and the error returned, so a record reaches the
 * Parsed state only when both have succeeded.
 */
#include "libjava/kernel/vm/classfile/class_parser.h"

#include <array>
#include <cstring>
#include <string_view>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classfile/byte_cursor.h"
#include "libjava/kernel/vm/classfile/class_file_format.h"
#include "libjava/kernel/vm/classfile/class_format_check.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/support/vm_messages.h"

namespace {

/// The trace level of the checker's findings.
constexpr int32_t kTraceClassFormat = 1;
/// The trace line's tag, by which the findings of the format checker are known.
constexpr char kFormatTraceTag[] = "veri122";

// Sorting the checker's failures into Java errors. The checker's messages are searched, in this
// order; whatever matches none is a ClassFormatError. A cut file, or a bad magic number under a
// name the loader asked for, means that there was no class to be had.

enum class Match { Contains, Equals, StartsWith };

// One row of the sorting table: a message that fits `text` in the way `match` says gives `error`.
struct FailureRule {
    Match match;
    std::string_view text;
    CvJavaError error;
};

// Order matters, since the first fitting row wins. A message framed by an expected name, as in
// "a/B (Illegal Class name ...)", meets the row with the parenthesis and gives ClassFormatError;
// the same text unframed starts with "Illegal Class name " and gives VerifyError. Moving the last
// row above the parenthesised one would turn the framed case into a VerifyError too. "Bad magic
// number" without a frame fits no row and falls through to ClassFormatError.
constexpr FailureRule kFailureRules[] = {
    {Match::Contains, "(Truncated class file)", CvJavaError::NoClassDefFoundError},
    {Match::Contains, "(Bad magic number)", CvJavaError::NoClassDefFoundError},
    {Match::Contains, " has illegal signature ", CvJavaError::VerifyError},
    {Match::Equals, "Truncated class file", CvJavaError::NoClassDefFoundError},
    {Match::StartsWith, "Bad index in constant pool #", CvJavaError::VerifyError},
    {Match::Contains, "(Illegal Class name ", CvJavaError::ClassFormatError},
    {Match::StartsWith, "Illegal Class name ", CvJavaError::VerifyError},
    {Match::Contains, "Illegal Class name ", CvJavaError::VerifyError},
};

// The comparison is exact in case and spacing, so a reworded message silently lands in another
// error.
bool Matches(const FailureRule& rule, std::string_view message) {
    switch (rule.match) {
    case Match::Contains: return message.find(rule.text) != std::string_view::npos;
    case Match::Equals: return message == rule.text;
    case Match::StartsWith: return message.starts_with(rule.text);
    }
    // The switch returns for all three kinds; this only gives the function a value on the path
    // after it.
    return false;
}

// Only FormatError needs the text. The other results settle the error by themselves, whatever
// their message says.
CvJavaError ErrorOfFormatFailure(CvFormatResult result, std::string_view message) {
    switch (result) {
    case CvFormatResult::Ok: return CvJavaError::Done;
    case CvFormatResult::OutOfMemory: return CvJavaError::OutOfMemoryError;
    case CvFormatResult::UnsupportedVersion: return CvJavaError::VerifyError;
    case CvFormatResult::WrongName: return CvJavaError::NoClassDefFoundError;
    case CvFormatResult::FormatError: break;
    }
    for (const FailureRule& rule : kFailureRules) {
        if (Matches(rule, message))
            return rule.error;
    }
    // The default for a message that no row claims, such as a framed "a/B (Bad index in constant
    // pool #...)", because that row wants the text at the very start.
    return CvJavaError::ClassFormatError;
}

/// Runs the format checker over the whole file, and traces what it found.
CvJavaError CheckFormat(const CvClassReader& reader, CvSymbolId expectedName) {
    std::array<char, kFormatMessageBytes> message;
    // Without an expected name the checker gets null and leaves its messages unframed, which
    // changes the rows of kFailureRules they can match.
    const char* expected = expectedName == kNoSymbol ? nullptr : cvSymbolText(expectedName);
    // The view starts at the reader's current position and the reader is not moved, so the parser
    // afterwards begins at the first byte the checker saw.
    const std::span<const uint8_t> bytes = reader.ops->base(reader).subspan(reader.position);
    const CvFormatResult result = cvCheckClassFormat(expected, bytes, message);
    if (result == CvFormatResult::Ok)
        return CvJavaError::Done;
    cvTrace(kTraceClassFormat, kFormatTraceTag, 0, message.data());
    return ErrorOfFormatFailure(result, message.data());
}

/// Reads a checked class file into its record. Every read and allocation goes through here, so
/// that the first failure is kept and everything after it does nothing.
class ClassParser {
public:
    // Both references are borrowed: the record and the reader must outlive the parser.
    ClassParser(CvClass& record, CvClassReader& reader) : record_(record), reader_(reader) {}

    // The && chain stops at the first step that fails. The result of readClassAttributes can be
    // dropped because its failure is already in status_.
    CvJavaError run() {
        if (readHeader() && readConstantPool() && readClassHeader() && readInterfaces() &&
            readFields() && readMethods())
            readClassAttributes();
        return status_;
    }

private:
    // Failing, reading and allocating.

    bool fail(CvJavaError error) {
        // A later failure must not replace the first, which is the one the caller gets to see.
        if (status_ == CvJavaError::Done)
            status_ = error;
        // The constant false lets a caller write `return fail(...)`, or `condition || fail(...)`
        // as its whole result.
        return false;
    }
    bool ok() const { return status_ == CvJavaError::Done; }
    bool check(CvJavaError status) { return status == CvJavaError::Done || fail(status); }

    // After a failure the reader is not touched again and `out` keeps its old value, so a caller
    // must not use `out` when this returns false.
    bool read(uint8_t& out) { return ok() && check(reader_.ops->readByte(reader_, out)); }
    bool read(uint16_t& out) { return ok() && check(reader_.ops->readU16(reader_, out)); }
    bool read(uint32_t& out) { return ok() && check(reader_.ops->readU32(reader_, out)); }
    // Moves past `count` bytes by reading them with no destination. The bytes still go through the
    // reader, so its failure is kept like any other.
    bool skip(uint32_t count) {
        return ok() && check(reader_.ops->readBytes(reader_, nullptr, count));
    }

    /// `count` zeroed records of T in the arena, whose reference lands in `place` at once so that
    /// freeing the class frees them too.
    template <typename T>
    bool allocate(CvRef<T>& place, size_t count) {
        if (!ok())
            return false;
        // An empty table gets no block and `place` stays as it was. Success therefore doesn't mean
        // that `place` refers to something; the count has to be looked at first.
        if (count == 0)
            return true;
        T* block = cvArenaNew<T>(count);
        if (!block)
            return fail(CvJavaError::OutOfMemoryError);
        place = cvRefOf(block);
        return true;
    }

    /// A table of the class file: its u16 count, then that many entries, each read by
    /// `readEntry` into the zeroed records that land in `place`.
    template <typename T, typename ReadEntry>
    bool readTable(CvRef<T>& place, uint16_t& countField, ReadEntry readEntry) {
        uint16_t count;
        if (!read(count) || !allocate(place, count))
            return false;
        // Set after the block exists and before the entries are read. A table that breaks off at
        // entry 3 of 5 thus has its full count, with the records not yet reached still zero.
        countField = count;
        for (uint16_t i = 0; i < count; ++i) {
            if (!readEntry(place.get()[i]))
                return false;
        }
        return true;
    }

    /// Whether `index` names an entry of `tag`. The checker has seen to it, but the parser reads
    /// the bytes a second time, and follows no index on trust.
    bool hasEntry(uint32_t index, CvCpTag tag) const {
        // The range test must come first, since cpTag may only be asked about a slot that exists.
        // Slot 0 is never a valid entry: with a constantPoolCount of 10, the indexes 1 to 9 can
        // pass.
        return index > 0 && index < record_.constantPoolCount && record_.cpTag(index) == tag;
    }

    // An index that is out of range or names something other than a Utf8 entry counts as a
    // different name, not as a failure. An attribute with such a name is simply skipped.
    bool isNamed(uint16_t nameIndex, const char* text) const {
        return cvCpUtf8Equals(record_, nameIndex, text) == 0;
    }

    // The steps.

    bool readHeader() {
        // The version is kept in the parser because readCode needs it much later to know how wide
        // its size fields are.
        uint32_t magic;
        if (!read(magic) || !read(minor_) || !read(major_))
            return false;
        // The checker has refused all of these already.
        if (magic != kClassFileMagic || major_ < kOldestMajorVersion)
            return fail(CvJavaError::ClassFormatError);
        return true;
    }

    // The count in the file is one more than the highest index, so the loop starts at 1 and slot 0
    // stays zeroed. Tags and entries are parallel arrays, and what an entry's 32 bits mean depends
    // on the tag in the same slot.
    bool readConstantPool() {
        uint16_t count;
        if (!read(count) || !allocate(record_.cpTags, count) || !allocate(record_.cpEntries, count))
            return false;
        // Published only once both arrays exist, so that code going by the count never finds one
        // of them absent.
        record_.constantPoolCount = count;
        CvCpTag* tags = record_.cpTags.get();
        uint32_t* entries = record_.cpEntries.get();
        for (uint32_t index = 1; index < count; ++index) {
            // A slot's tag is written only once its entry holds what the tag says, so that
            // freeing a pool read halfway releases exactly the symbols it took.
            uint8_t tag;
            if (!read(tag))
                return false;
            switch (static_cast<CvCpTag>(tag)) {
            case CvCpTag::Utf8: {
                uint16_t length;
                if (!read(length))
                    return false;
                CvSymbolId symbol = 0;  // the empty text, which never reaches the symbol table
                // A failed readSymbol returns before the tag is written, so the slot isn't taken
                // for one that holds a symbol.
                if (length != 0 && !check(reader_.ops->readSymbol(reader_, length, symbol)))
                    return false;
                entries[index] = symbol;
                break;
            }
            case CvCpTag::Integer:
            case CvCpTag::Float:
                if (!read(entries[index]))
                    return false;
                break;
            case CvCpTag::Long:
            case CvCpTag::Double: {
                uint32_t high, low;
                if (!read(high) || !read(low))
                    return false;
                // A Long or Double takes two slots, and the second must exist. With a count of 5,
                // one at index 4 would write entries[5], past the end of the array.
                if (index + 1 >= count)
                    return fail(CvJavaError::ClassFormatError);
                // The file has the high word first, but the low word goes into the constant's own
                // slot. The value 0x0000000100000002 at index 3 gives entries[3] = 2 and
                // entries[4] = 1.
                entries[index] = low;
                entries[index + 1] = high;
                tags[index] = static_cast<CvCpTag>(tag);
                // Advances over the second slot and marks it, so an index pointing there fails any
                // hasEntry test for a real kind. The `continue` is needed because the shared tag
                // write below would otherwise overwrite LongHigh with the tag of the constant.
                tags[++index] = CvCpTag::LongHigh;
                continue;
            }
            case CvCpTag::Class: {
                uint16_t name;
                if (!read(name))
                    return false;
                // The name index goes into the high half, where readClassHeader takes it out again
                // with cvCpHighIndex; the other half marks the class as not yet resolved.
                entries[index] = cvCpPack(name, kCpUnresolvedClass);
                break;
            }
            case CvCpTag::String: {
                uint16_t text;
                if (!read(text))
                    return false;
                // Holds the index of the text's Utf8 entry, not a symbol, unlike the entry of a
                // Utf8 slot.
                entries[index] = text;
                break;
            }
            case CvCpTag::Fieldref:
            case CvCpTag::Methodref:
            case CvCpTag::InterfaceMethodref:
            case CvCpTag::NameAndType: {
                uint16_t first, second;
                if (!read(first) || !read(second))
                    return false;
                // The two indexes share one word in file order: class and name-and-type for the
                // three reference kinds, name and descriptor for NameAndType.
                entries[index] = cvCpPack(first, second);
                break;
            }
            // LongHigh has no case above, so a file that uses the parser's own marker as a tag is
            // refused like an unknown one.
            default: return fail(CvJavaError::ClassFormatError);
            }
            tags[index] = static_cast<CvCpTag>(tag);
        }
        return true;
    }

    // Must run before readMethods, where checkModifiers asks whether the class is an interface.
    bool readClassHeader() {
        uint16_t access;
        if (!read(access) || !read(record_.thisClassIndex) || !read(record_.superclassIndex))
            return false;
        // A class file may not set the virtual machine's own bits.
        record_.access.bits |= access & kClassFileClassAccessMask;
        // The entry may be unpacked only after its tag is known to be Class; in another kind of
        // slot the high half would mean something else.
        if (!hasEntry(record_.thisClassIndex, CvCpTag::Class))
            return fail(CvJavaError::ClassFormatError);
        record_.nameIndex = cvCpHighIndex(record_.cpEntry(record_.thisClassIndex));
        return hasEntry(record_.nameIndex, CvCpTag::Utf8) || fail(CvJavaError::ClassFormatError);
    }

    // The entries are constant pool indexes, stored as the file gives them and not resolved here.
    bool readInterfaces() {
        return readTable(record_.interfaces, record_.interfaceCount,
                         [this](uint16_t& index) { return read(index); });
    }

    bool readFields() {
        return readTable(record_.fields, record_.fieldCount,
                         [this](CvField& field) { return readField(field); });
    }

    bool readField(CvField& field) {
        uint16_t access, attributes;
        if (!read(access) || !read(field.nameIndex) || !read(field.descriptorIndex) ||
            !read(attributes))
            return false;
        field.declaringClass = cvRefOf(&record_);
        // The file's bits are moved up by kFieldAccessShift, so `flags` can't be compared with
        // class file masks without shifting back.
        field.flags =
            static_cast<uint16_t>((access & kClassFileFieldAccessMask) << kFieldAccessShift);
        for (; attributes > 0; --attributes) {
            uint16_t name;
            uint32_t length;
            if (!read(name) || !read(length))
                return false;
            // Other attributes are stepped over by their stated length, which puts the reader
            // exactly at the next one.
            if (!isNamed(name, kConstantValueAttribute)) {
                if (!skip(length))
                    return false;
                continue;
            }
            // The body is a single u16 index. Any other length would leave the reader out of step
            // with the file after the read below.
            if (length != sizeof(uint16_t))
                return fail(CvJavaError::VerifyError);
            if (!read(field.constantValueIndex))
                return false;
        }
        return true;
    }

    bool readMethods() {
        return readTable(record_.methods, record_.methodCount,
                         [this](CvMethod& method) { return readMethod(method); });
    }

    // The order is fixed by what each step uses: counting arguments needs the Static bit, a
    // native's locals need the argument count, and reading the code needs the Native and Abstract
    // bits.
    bool readMethod(CvMethod& method) {
        uint16_t access;
        if (!read(access) || !read(method.nameIndex) || !read(method.descriptorIndex))
            return false;
        method.declaringClass = cvRefOf(&record_);
        method.access.bits = access & kClassFileMethodAccessMask;
        const bool initializer =
            isNamed(method.nameIndex, kInitName) || isNamed(method.nameIndex, kClinitName);
        // Both name and descriptor must fit. A method named kClinitName with another descriptor
        // takes the ordinary path, with arguments counted and modifiers checked, yet is still
        // marked as an initializer below.
        if (isNamed(method.nameIndex, kClinitName) &&
            isNamed(method.descriptorIndex, kClinitDescriptor)) {
            if (!readStaticInitializer(method))
                return false;
        } else if (!countArguments(method) || !checkModifiers(method)) {
            return false;
        }
        // A native has no Code attribute to give its frame sizes, as readCode refuses one, so they
        // are set here. Its locals are just its arguments, which is why argumentWords must already
        // be known.
        if (method.has(CvMethodAccess::Native)) {
            method.maxStack = kNativeMaxStack;
            method.maxLocals = method.argumentWords;
        }
        // Set only now, because readStaticInitializer clears all access bits and would wipe an
        // earlier mark.
        if (initializer)
            method.access.set(CvMethodAccess::Initializer);
        return readMethodAttributes(method);
    }

    /// Whatever the file says of the static initialiser, it is static and private.
    bool readStaticInitializer(CvMethod& method) {
        if (method.has(CvMethodAccess::Private) || method.has(CvMethodAccess::Abstract))
            return fail(CvJavaError::VerifyError);
        method.argumentWords = 0;
        method.argumentCount = 0;
        // Saved before the bits are cleared, as it is the one modifier from the file that
        // survives.
        const bool strict = method.has(CvMethodAccess::Strict);
        // Native goes with the rest, so readMethod's native branch does not run for a static
        // initialiser.
        method.access.bits = 0;
        method.access.set(CvMethodAccess::Static);
        method.access.set(CvMethodAccess::Private);
        if (strict)
            method.access.set(CvMethodAccess::Strict);
        return true;
    }

    // Works out two sizes from the descriptor: words, where a long or double takes two, and the
    // plain number of arguments. An instance method with (IJ[D)V has 1 + 1 + 2 + 1 = 5 words and 3
    // arguments; a static one has 4 words.
    bool countArguments(CvMethod& method) {
        if (!hasEntry(method.descriptorIndex, CvCpTag::Utf8))
            return fail(CvJavaError::ClassFormatError);
        const char* descriptor = cvSymbolText(record_.cpEntry(method.descriptorIndex));
        if (!descriptor || descriptor[0] != '(')
            return fail(CvJavaError::ClassFormatError);
        // An instance method receives its object as a hidden first word. That word is in the word
        // count but not in the argument count.
        uint32_t words = method.has(CvMethodAccess::Static) ? 0 : 1;
        uint32_t count = 0;
        // The checker has found the descriptor whole; the end of its text is a second guard.
        for (const char* at = descriptor + 1; *at != '\0' && *at != ')';
             at = cvSkipDescriptorType(at)) {
            words += cvArgWordsOfType(*at);
            ++count;
        }
        // Has to come before the casts to uint8_t, which would otherwise cut a large count down to
        // a small one.
        if (words > kMaxArgumentWords || count > kMaxArgumentWords)
            return fail(CvJavaError::VerifyError);
        method.argumentWords = static_cast<uint8_t>(words);
        method.argumentCount = static_cast<uint8_t>(count);
        return true;
    }

    // Looks only at combinations of modifiers. It doesn't see the static initialiser, whose forced
    // private and static would fail the interface rule.
    bool checkModifiers(const CvMethod& method) {
        const bool isPublic = method.has(CvMethodAccess::Public);
        const bool isPrivate = method.has(CvMethodAccess::Private);
        const bool isAbstract = method.has(CvMethodAccess::Abstract);
        if (isPublic && method.has(CvMethodAccess::Protected))
            return fail(CvJavaError::VerifyError);
        if (record_.isInterface() && (!isPublic || !isAbstract || isPrivate))
            return fail(CvJavaError::VerifyError);
        // An abstract method has no body and must be overridable, which rules out native, final,
        // static and private.
        if (isAbstract &&
            (method.has(CvMethodAccess::Native) || method.has(CvMethodAccess::Final) ||
             method.has(CvMethodAccess::Static) || isPrivate))
            return fail(CvJavaError::VerifyError);
        return true;
    }

    bool readMethodAttributes(CvMethod& method) {
        uint16_t attributes;
        if (!read(attributes))
            return false;
        for (; attributes > 0; --attributes) {
            uint16_t name;
            uint32_t length;
            if (!read(name) || !read(length))
                return false;
            if (isNamed(name, kCodeAttribute)) {
                // The length is not handed on: readCode finds the end of the attribute through the
                // counts inside it, so it must consume its nested tables to the last one.
                if (!readCode(method))
                    return false;
            } else if (isNamed(name, kExceptionsAttribute)) {
                if (!readExceptions(method, length))
                    return false;
            } else if (!skip(length)) {
                return false;
            }
        }
        return true;
    }

    // Equality is enough for the major version, because readHeader has refused anything older.
    bool hasNarrowCodeSizes() const {
        return major_ == kOldestMajorVersion && minor_ < kFirstMinorWithWideCodeSizes;
    }

    // A method may have one Code attribute at most, and none if it is native or abstract. A
    // non-zero `code` is the sign that one was read before.
    bool readCode(CvMethod& method) {
        if (method.has(CvMethodAccess::Native) || method.has(CvMethodAccess::Abstract) ||
            method.code != 0)
            return fail(CvJavaError::VerifyError);
        uint32_t codeLength;
        // The old layout spends 1 + 1 + 2 bytes on the sizes, the later one 2 + 2 + 4. Choosing
        // the wrong one would shift the reading of everything that follows.
        if (hasNarrowCodeSizes()) {
            uint8_t maxStack, maxLocals;
            uint16_t length;
            if (!read(maxStack) || !read(maxLocals) || !read(length))
                return false;
            method.maxStack = maxStack;
            method.maxLocals = maxLocals;
            codeLength = length;
        } else if (!read(method.maxStack) || !read(method.maxLocals) || !read(codeLength)) {
            return false;
        }
        // Refusing zero here also means that the allocation below really yields a block, as
        // allocate leaves the reference empty for a count of 0.
        if (codeLength == 0 || codeLength > kMaxCodeLength)
            return fail(CvJavaError::VerifyError);
        CvRef<uint8_t> code;
        if (!allocate(code, codeLength) ||
            !check(reader_.ops->readBytes(reader_, code.get(), codeLength)))
            return false;
        method.code = code.offset;
        method.codeLength = static_cast<uint16_t>(codeLength);
        return readHandlers(method) && skipCodeAttributes();
    }

    // The program counters and the catch index are stored as read, in the order of the file. By
    // the class file format a catchType of 0 means a handler for any exception.
    bool readHandlers(CvMethod& method) {
        return readTable(method.handlers, method.handlerCount, [this](CvHandler& handler) {
            return read(handler.startPc) && read(handler.endPc) && read(handler.handlerPc) &&
                   read(handler.catchType);
        });
    }

    // Nothing nested in the code is kept, but it has to be read past so that the reader stands at
    // the method's next attribute.
    bool skipCodeAttributes() {
        uint16_t count;
        if (!read(count))
            return false;
        for (; count > 0; --count) {
            uint16_t name;
            uint32_t length;
            if (!read(name) || !read(length) || !skip(length))
                return false;
        }
        return true;
    }

    bool readExceptions(CvMethod& method, uint32_t length) {
        // Even an empty list has its u16 count, so a length of 0 can't be right. A reference that
        // is already set means that a list with entries was read before.
        if (length == 0 || method.checkedExceptions)
            return fail(CvJavaError::VerifyError);
        return readTable(method.checkedExceptions, method.checkedExceptionCount,
                         [this](uint16_t& index) { return read(index); });
    }

    bool readClassAttributes() {
        uint16_t attributes;
        if (!read(attributes))
            return false;
        for (; attributes > 0; --attributes) {
            uint16_t name;
            uint32_t length;
            if (!read(name) || !read(length))
                return false;
            // Once a table with entries is in the record, further InnerClasses attributes are
            // skipped instead of replacing it, which would lose the reference to the first block.
            if (!isNamed(name, kInnerClassesAttribute) || record_.innerClasses) {
                if (!skip(length))
                    return false;
                continue;
            }
            if (!readInnerClasses())
                return false;
        }
        return true;
    }

    bool readInnerClasses() {
        return readTable(record_.innerClasses, record_.innerClassCount,
                         [this](CvInnerClass& inner) {
                             return read(inner.innerClassIndex) && read(inner.outerClassIndex) &&
                                    read(inner.innerNameIndex) && read(inner.innerAccess);
                         });
    }

    /// A native's frame holds its result: two words at most.
    static constexpr uint16_t kNativeMaxStack = 2;

    CvClass& record_;
    CvClassReader& reader_;
    // Done stands for "no failure so far"; only fail() changes it, and only once.
    CvJavaError status_ = CvJavaError::Done;
    uint16_t minor_ = 0;
    uint16_t major_ = 0;
};

}  // namespace

// On success the record is Parsed; on failure its data has been freed and the caller gets the
// reason.
CvJavaError cvParseClassFile(CvClass& record, CvClassReader& reader, CvSymbolId expectedName) {
    record.linkState = CvLinkState::Parsing;
    record.form = CvClassForm::Class;
    record.classSlot = -1;
    // The checker must come first: the parser is built for bytes that have passed it and repeats
    // only some of its tests.
    CvJavaError status = CheckFormat(reader, expectedName);
    if (status == CvJavaError::Done)
        status = ClassParser(record, reader).run();
    if (status != CvJavaError::Done) {
        cvFreeClassData(&record, false);
        return status;
    }
    record.linkState = CvLinkState::Parsed;
    return CvJavaError::Done;
}

// The reader lives only for this call, so `bytes` must stay valid until it returns.
CvJavaError cvParseClassBuffer(CvClass& record, const uint8_t* bytes, uint32_t length,
                               CvSymbolId expectedName) {
    CvClassReader reader = cvBufferReader(bytes, length);
    return cvParseClassFile(record, reader, expectedName);
}

// Gives 0 for equal text. A -1 can mean that the index names no Utf8 entry or that strcmp ordered
// the text lower, so only the comparison with 0 tells a caller something definite.
int cvCpUtf8Equals(const CvClass& record, uint32_t index, const char* text) {
    if (index == 0 || index >= record.constantPoolCount || record.cpTag(index) != CvCpTag::Utf8)
        return -1;
    return std::strcmp(cvSymbolText(record.cpEntry(index)), text);
}

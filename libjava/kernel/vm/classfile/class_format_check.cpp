/*
 * Checks the bytes of a class file, front to back, against the rules of the format and answers a
 * result with a message. cvCheckClassFormat runs one Checker, which reads all sections through a
 * single cursor in file order. Later sections depend on what earlier ones stored: the version, the
 * class's access flags and the constant pool. The pool is read, cross-checked and checked for
 * names before anything else uses it, so the rest can turn an index into text. A broken rule
 * writes the message and throws FormatFailure, which the entry turns into the result.
 */
#include "libjava/kernel/vm/classfile/class_format_check.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "libjava/kernel/vm/classfile/byte_cursor.h"
#include "libjava/kernel/vm/classfile/class_file_format.h"
#include "libjava/kernel/vm/classfile/identifier_classes.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

/// The checker's one way out: thrown once the message is written, caught at its entry.
struct FormatFailure {
    // The text is already in the caller's buffer when this is thrown, so only the result has to
    // travel.
    CvFormatResult result;
};

// Quoted names and descriptors are cut to this many bytes, the file's own name in the wrong-name
// message to the second.
constexpr int kQuotedBytes = 99;
constexpr int kQuotedActualNameBytes = 255;

/// Duplicates are looked for among this many members without a block from the heap.
constexpr size_t kPairsOnStack = 512;

// The kind chooses the word in the message and the rules in IsLegalName: Class alone allows
// slashes and array descriptors, Method alone allows <init> and <clinit>.
enum class NameKind { Class, Field, Method, Variable };

const char* NameKindText(NameKind kind) {
    switch (kind) {
    case NameKind::Class: return "Class";
    case NameKind::Field: return "Field";
    case NameKind::Method: return "Method";
    case NameKind::Variable: return "Variable";
    }
    return "";
}

// Gives the int precision that "%.*s" takes. The quoted views point into the class file and have
// no terminator, so the precision is what stops printf at their end. A name of 300 bytes gives 99
// with the default limit, one of 20 gives 20.
int QuotedLength(std::string_view text, int limit = kQuotedBytes) {
    return static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(limit)));
}

/// The character of a name at `index`, which steps past it. A sequence that is not well-formed
/// UTF-8 reads as character 128, which no identifier may hold.
constexpr uint32_t kMalformedCharacter = 128;

// The lead bytes of one-, two- and three-byte characters and the continuation byte, as (mask,
// value) pairs, and the bits of the character that each carries.
constexpr uint8_t kOneByteLimit = 0x80;
// The mask keeps the bits that mark the form: 0xC3 & 0xE0 is 0xC0, a two-byte lead, while 0xE2 &
// 0xE0 is 0xE0 and is left to the three-byte test.
constexpr uint8_t kTwoByteMask = 0xE0, kTwoByteLead = 0xC0, kTwoByteBits = 0x1F;
constexpr uint8_t kThreeByteMask = 0xF0, kThreeByteLead = 0xE0, kThreeByteBits = 0x0F;
constexpr uint8_t kContinuationMask = 0xC0, kContinuation = 0x80, kContinuationBits = 0x3F;
constexpr unsigned kContinuationShift = 6;

// The bound is tested first, so a sequence cut by the end of the text counts as malformed and is
// not read beyond it.
bool IsContinuationByte(std::string_view text, size_t index) {
    return index < text.size() &&
           (static_cast<uint8_t>(text[index]) & kContinuationMask) == kContinuation;
}

// Has no bound check of its own: IsContinuationByte must have accepted the index.
uint32_t ContinuationBits(std::string_view text, size_t index) {
    return static_cast<uint8_t>(text[index]) & kContinuationBits;
}

// `index` must be inside the text. Every path moves it on by at least one byte, which is what ends
// the loop in IsIdentifier.
uint32_t NextCharacter(std::string_view text, size_t& index) {
    const uint8_t lead = static_cast<uint8_t>(text[index]);
    if (lead < kOneByteLimit) {
        ++index;
        return lead;
    }
    if ((lead & kTwoByteMask) == kTwoByteLead && IsContinuationByte(text, index + 1)) {
        // C3 A9 gives 3 << 6 | 0x29, which is 0xE9. C0 80 gives 0, which IsIdentifier then
        // refuses.
        const uint32_t c =
            (lead & kTwoByteBits) << kContinuationShift | ContinuationBits(text, index + 1);
        index += 2;
        return c;
    }
    if ((lead & kThreeByteMask) == kThreeByteLead && IsContinuationByte(text, index + 1) &&
        IsContinuationByte(text, index + 2)) {
        // E2 82 AC gives 0x2000 | 0x80 | 0x2C, which is 0x20AC. Four, six and six bits make at
        // most 0xFFFF, so a character always fits 16 bits.
        const uint32_t c = (lead & kThreeByteBits) << (2 * kContinuationShift) |
                           ContinuationBits(text, index + 1) << kContinuationShift |
                           ContinuationBits(text, index + 2);
        index += 3;
        return c;
    }
    // Steps over the one byte only, so decoding goes on at the next byte, whatever lead that byte
    // claimed to be.
    ++index;
    return kMalformedCharacter;
}

bool IsAsciiLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// Whether `text` is one Java identifier; with `slashes`, a class name of identifiers joined by
/// single slashes.
bool IsIdentifier(std::string_view text, bool slashes) {
    if (text.empty())
        return false;
    // `first` holds until one character has been accepted and bars a digit there; `afterSlash`
    // holds just after a slash.
    bool first = true;
    bool afterSlash = false;
    for (size_t index = 0; index < text.size();) {
        const uint32_t c = NextCharacter(text, index);
        if (c == '/' && slashes) {
            // Refuses a slash at the very start and one right after another: "/a" and "a//b" both
            // fail here. Without `slashes` a slash never gets this far and fails below as a
            // character that is no letter.
            if (first || afterSlash)
                return false;
            afterSlash = true;
            continue;
        }
        afterSlash = false;
        // ASCII is decided by the plain rule and everything above it by the identifier table. The
        // cast to 16 bits loses nothing, as NextCharacter answers at most 0xFFFF.
        bool allowed;
        if (c < kOneByteLimit)
            allowed = IsAsciiLetter(c) || c == '_' || c == '$' || (!first && c >= '0' && c <= '9');
        else
            allowed = cvIdentifierClassOf(static_cast<uint16_t>(c)) &
                      (first ? CvIdentifier_MayStart : CvIdentifier_MayContinue);
        if (!allowed)
            return false;
        first = false;
    }
    return true;
}

// Descriptor letters of the primitive types, and of void and the two reference forms.
constexpr std::string_view kPrimitiveLetters = "BCDFIJSZ";
constexpr char kVoidLetter = 'V';
constexpr char kClassLetter = 'L';
constexpr char kClassEnd = ';';
constexpr char kArrayLetter = '[';
constexpr char kArgumentsStart = '(';
constexpr char kArgumentsEnd = ')';

// Long and double take two argument words; every other type, references and arrays included, takes
// one.
bool IsTwoWordLetter(char c) {
    return c == 'J' || c == 'D';
}

/// The end of one field type starting at `at`, or npos. V counts only where `voidAllowed`, and
/// never as an array's element.
size_t SkipFieldType(std::string_view text, size_t at, bool voidAllowed) {
    // Remembers that a bracket was passed, so that "[V" is refused even where a plain V is
    // allowed.
    bool array = false;
    while (at < text.size() && text[at] == kArrayLetter) {
        array = true;
        ++at;
    }
    // Reached with nothing left for an empty text and for brackets without an element type, such
    // as "[".
    if (at >= text.size())
        return std::string_view::npos;
    const char letter = text[at];
    if (kPrimitiveLetters.find(letter) != std::string_view::npos)
        return at + 1;
    if (letter == kVoidLetter)
        return voidAllowed && !array ? at + 1 : std::string_view::npos;
    if (letter != kClassLetter)
        return std::string_view::npos;
    // The name lies between the L and the next semicolon. In "ILfoo;" the type at 0 ends at 1 and
    // the one at 1 ends at 6. "L;" has an empty name, which IsIdentifier refuses.
    const size_t end = text.find(kClassEnd, at + 1);
    if (end == std::string_view::npos || !IsIdentifier(text.substr(at + 1, end - at - 1), true))
        return std::string_view::npos;
    return end + 1;
}

// The one type must use up the whole text: "II" ends at 1, not 2, and fails. npos equals no size,
// so an illegal type and an empty text fail in the same comparison.
bool IsFieldDescriptor(std::string_view text) {
    return SkipFieldType(text, 0, false) == text.size();
}

/// The argument words of a method descriptor, or -1 when it is not one. A method whose name
/// starts with "<" must return void.
int64_t MethodDescriptorWords(std::string_view name, std::string_view text) {
    if (text.empty() || text[0] != kArgumentsStart)
        return -1;
    // For "(I[JD)V" the words are 1 for I, 1 for the array and 2 for D, 4 in all.
    int64_t words = 0;
    size_t at = 1;
    while (at < text.size() && text[at] != kArgumentsEnd) {
        const size_t end = SkipFieldType(text, at, false);
        if (end == std::string_view::npos)
            return -1;
        // An array of longs is a single reference, so "[J" adds one word where "J" adds two.
        words += end - at == 1 && IsTwoWordLetter(text[at]) ? 2 : 1;
        at = end;
    }
    // The text ended before the closing parenthesis.
    if (at >= text.size())
        return -1;
    // What follows the parenthesis must be exactly one type or V, with nothing after it; for a
    // name that starts with "<" it must be V alone.
    const std::string_view result = text.substr(at + 1);
    if (name.starts_with('<') ? result != std::string_view(&kVoidLetter, 1)
                              : SkipFieldType(result, 0, true) != result.size())
        return -1;
    return words;
}

bool IsLegalName(std::string_view name, NameKind kind) {
    if (name.empty())
        return false;
    // Only the two special method names may start with "<"; for any other kind of name the
    // character is refused at once.
    if (name.starts_with('<'))
        return kind == NameKind::Method && (name == kInitName || name == kClinitName);
    // A Class entry of the pool may name an array by its descriptor, such as "[I" or "[Lfoo;".
    // Where an array makes no sense, as for the superclass, the caller refuses it afterwards.
    if (kind == NameKind::Class && name.starts_with(kArrayLetter))
        return IsFieldDescriptor(name);
    return IsIdentifier(name, kind == NameKind::Class);
}

/// A member or interface as duplicate detection sees it: constant-pool indexes of its name and,
/// unless 0, its descriptor.
struct NamePair {
    // These are indexes of UTF-8 entries, since comparePairs reads both as text. Index 0 is no
    // entry of the pool, which frees it to mean that there is no descriptor.
    uint16_t name;
    uint16_t descriptor;
};

/// A block that the checker lends itself for one use, from the platform allocator.
struct FreeBlock {
    // Blocks come from cvMalloc and must go back through cvFree; the default delete[] belongs to
    // another allocator. No destructors run, so the elements must not need any.
    void operator()(void* block) const { cvFree(block); }
};
template <typename T>
using ScratchBlock = std::unique_ptr<T[], FreeBlock>;

/// Room for `count` values of T; null when memory runs out or the size does not fit a block.
template <typename T>
ScratchBlock<T> AllocateScratch(size_t count) {
    // Multiplied in 64 bits, so the product cannot wrap before it is compared with what cvMalloc's
    // int32_t argument can hold.
    const uint64_t bytes = uint64_t{count} * sizeof(T);
    if (bytes > INT32_MAX)
        return nullptr;
    return ScratchBlock<T>(static_cast<T*>(cvMalloc(static_cast<int32_t>(bytes))));
}

// Good for one run over one file. It keeps views of the caller's bytes and message buffer, which
// must outlive it, and the texts that utf8() answers point into those bytes.
class Checker {
public:
    Checker(const char* expectedName, std::span<const uint8_t> bytes, std::span<char> message)
        : in_(bytes), expectedName_(expectedName), message_(message) {}

    // The order is that of the file, because each step starts where the one before left the
    // cursor. Fields and methods also need the access flags that the class header stores.
    void run() {
        checkHeader();
        checkConstantPool();
        checkClassHeader();
        checkInterfaces();
        checkFields();
        checkMethods();
        checkClassAttributes();
        // Every section has been read by its own counts and lengths, so any byte left over belongs
        // to nothing.
        if (in_.remaining() != 0)
            fail("Extra bytes at the end of the class file");
    }

    // Leaves the message empty, as running out of memory says nothing about the file. Public
    // because the scratch lists report through it too.
    [[noreturn]] void outOfMemory() {
        if (!message_.empty())
            message_[0] = '\0';
        throw FormatFailure{CvFormatResult::OutOfMemory};
    }

private:
    // Failing.

    [[noreturn]] __attribute__((format(printf, 2, 3))) void fail(const char* format, ...) {
        // The text is formatted into a local buffer first, because failWithText may still have to
        // put it in parentheses after the expected name.
        va_list arguments;
        va_start(arguments, format);
        std::array<char, kFormatMessageBytes> text;
        std::vsnprintf(text.data(), text.size(), format, arguments);
        va_end(arguments);
        failWithText(CvFormatResult::FormatError, text.data());
    }

    /// Frames the text with the expected name, when there is one.
    [[noreturn]] void failWithText(CvFormatResult result, const char* text) {
        // A caller that passes an empty span gets no message but still gets the result.
        if (!message_.empty()) {
            if (expectedName_)
                std::snprintf(message_.data(), message_.size(), "%s (%s)", expectedName_, text);
            else
                std::snprintf(message_.data(), message_.size(), "%s", text);
        }
        throw FormatFailure{result};
    }

    // Needs an expected name, which it prints without a test; the class header's check calls it
    // only when there is one.
    [[noreturn]] void failWrongName(std::string_view actual) {
        if (!message_.empty())
            std::snprintf(message_.data(), message_.size(), "%s (wrong name: %.*s)", expectedName_,
                          QuotedLength(actual, kQuotedActualNameBytes), actual.data());
        throw FormatFailure{CvFormatResult::WrongName};
    }

    [[noreturn]] void failName(NameKind kind, std::string_view name) {
        fail("Illegal %s name \"%.*s\"", NameKindText(kind), QuotedLength(name), name.data());
    }

    [[noreturn]] void failSignature(const char* kind, std::string_view name,
                                    std::string_view descriptor) {
        fail("%s \"%.*s\" has illegal signature \"%.*s\"", kind, QuotedLength(name), name.data(),
             QuotedLength(descriptor), descriptor.data());
    }

    // Reading the bytes.

    uint8_t u8() {
        // Throws when the bytes run out, so callers use the value without a check; u16 and u32
        // work alike.
        uint8_t value;
        if (!in_.readU8(value))
            truncated();
        return value;
    }
    uint16_t u16() {
        uint16_t value;
        if (!in_.readU16(value))
            truncated();
        return value;
    }
    uint32_t u32() {
        uint32_t value;
        if (!in_.readU32(value))
            truncated();
        return value;
    }
    // The count is 64 bits wide, so a length or product from the file reaches the cursor's check
    // uncut.
    void skip(uint64_t count) {
        if (!in_.skip(count))
            truncated();
    }
    [[noreturn]] void truncated() { fail("Truncated class file"); }

    // The constant pool as the check keeps it.

    bool isPoolIndex(uint32_t index) const { return index >= 1 && index < poolCount_; }
    // Index 0 and any index past the end answer Empty. Checks that want a certain tag therefore
    // need no range check before this call.
    CvCpTag tagAt(uint32_t index) const {
        return isPoolIndex(index) ? static_cast<CvCpTag>(tags_[index]) : CvCpTag::Empty;
    }
    // The two halves mean something only for entries that hold a packed pair: the member
    // references and NameAndType. The index must already be known to be in the pool.
    uint16_t highHalf(uint32_t index) const { return cvCpHighIndex(words_[index]); }
    uint16_t lowHalf(uint32_t index) const { return cvCpLowIndex(words_[index]); }

    /// The text of a UTF-8 entry, which the pool scan has already found whole.
    std::string_view utf8(uint32_t index) const {
        // The word of a UTF-8 entry is the file position of its length field, so the text is read
        // again from the bytes and never copied. The index must lie inside the pool.
        CvByteCursor entry(in_.whole(), words_[index]);
        uint16_t length = 0;
        std::span<const uint8_t> text;
        if (tagAt(index) != CvCpTag::Utf8 || !entry.readU16(length) || !entry.take(length, text))
            return {};
        return cvAsText(text);
    }
    // Two steps: a Class entry's word is the index of its name, and that entry's word leads to the
    // text.
    std::string_view className(uint32_t classIndex) const { return utf8(words_[classIndex]); }

    /// A u16 that must name a UTF-8 entry.
    uint16_t utf8Index() {
        // An index of 0 fails here as well, since tagAt answers Empty for it.
        const uint16_t index = u16();
        if (tagAt(index) != CvCpTag::Utf8)
            fail("Illegal constant pool index");
        return index;
    }

    /// A u16 that must name a Class entry with a name.
    uint16_t classIndex() {
        const uint16_t index = u16();
        if (tagAt(index) != CvCpTag::Class || tagAt(words_[index]) != CvCpTag::Utf8)
            fail("Illegal constant pool index");
        return index;
    }

    // Tells an index outside the pool from one that names the wrong kind of entry, where utf8Index
    // and classIndex have a single message for both. `what` begins the message.
    void cvCheckConstantRef(uint32_t index, CvCpTag expected, const char* what) {
        if (!isPoolIndex(index))
            fail("%s has bad constant pool index", what);
        if (tagAt(index) != expected)
            fail("%s has bad constant type", what);
    }

    // The order of the checks.

    void checkHeader() {
        if (u32() != kClassFileMagic)
            fail("Bad magic number");
        // The file gives the minor version before the major one.
        minor_ = u16();
        major_ = u16();
        // 45.3 and 46.0 pass, 46.1 and 47.0 do not. Under major version 45 every minor version is
        // taken.
        if (major_ < kOldestMajorVersion || major_ > kNewestMajorVersion ||
            (major_ == kNewestMajorVersion && minor_ > kNewestMinorOfNewestMajor)) {
            // Formatted here rather than by fail, which would answer FormatError instead of
            // UnsupportedVersion.
            std::array<char, kFormatMessageBytes> text;
            std::snprintf(text.data(), text.size(), "Unsupported major.minor version %d.%d", major_,
                          minor_);
            failWithText(CvFormatResult::UnsupportedVersion, text.data());
        }
    }

    void checkConstantPool() {
        // The count includes the unused slot 0, so 1 means a pool without entries and 0 is
        // impossible.
        poolCount_ = u16();
        if (poolCount_ == 0)
            fail("Illegal constant pool size");
        // One block: a word, then a tag, for every slot.
        pool_ = AllocateScratch<uint8_t>(size_t{poolCount_} * (sizeof(uint32_t) + 1));
        if (!pool_)
            outOfMemory();
        // The words come first so that they start at the aligned front of the block; the tags are
        // bytes and may follow anywhere. A count of 10 gives 50 bytes: words in 0 to 39, tags in
        // 40 to 49.
        words_ = std::span(reinterpret_cast<uint32_t*>(pool_.get()), poolCount_);
        tags_ = std::span(pool_.get() + poolCount_ * sizeof(uint32_t), poolCount_);
        // The order of the three passes matters. Entries may refer to later ones, so all tags must
        // be known before references are checked, and the name check follows references that the
        // second pass has proved.
        readPoolEntries();
        crossCheckPool();
        checkPoolNames();
    }

    // Slot 0 is never written, and isPoolIndex keeps every look-up away from it.
    void readPoolEntries() {
        for (uint32_t index = 1; index < poolCount_; ++index) {
            const auto tag = static_cast<CvCpTag>(u8());
            tags_[index] = static_cast<uint8_t>(tag);
            switch (tag) {
            case CvCpTag::Utf8: {
                // Taken before the length is read, because utf8() reads the length again from this
                // position.
                words_[index] = static_cast<uint32_t>(in_.position());
                std::span<const uint8_t> text;
                if (!in_.take(u16(), text))
                    truncated();
                // In modified UTF-8 the character 0 is written C0 80, so a zero byte cannot occur
                // in a legal text.
                if (std::find(text.begin(), text.end(), 0) != text.end())
                    fail("Illegal UTF8 string in constant pool");
                break;
            }
            case CvCpTag::Integer:
            case CvCpTag::Float: words_[index] = u32(); break;
            case CvCpTag::Long:
            case CvCpTag::Double:
                // The eight bytes of the value are not kept: the later checks need only the tag.
                skip(2 * sizeof(uint32_t));
                // A long or double takes two slots, and the second must exist too. With a count of
                // 5, a long at index 4 would need slot 5 and fails.
                if (++index >= poolCount_)
                    fail("Invalid constant pool entry");
                // Marked Empty, so that a reference to the second half fails like any reference to
                // the wrong kind of entry.
                tags_[index] = static_cast<uint8_t>(CvCpTag::Empty);
                break;
            case CvCpTag::Class:
            case CvCpTag::String: words_[index] = u16(); break;
            case CvCpTag::Fieldref:
            case CvCpTag::Methodref:
            case CvCpTag::InterfaceMethodref:
            case CvCpTag::NameAndType: {
                // Read in a statement of its own, so that the first index is certain to be read
                // before the second.
                const uint16_t first = u16();
                words_[index] = cvCpPack(first, u16());
                break;
            }
            default: fail("Illegal constant pool type");
            }
        }
    }

    // Relies on tagAt answering Empty for a bad index, so an index out of range and a wrong tag
    // mostly fail in one test.
    void crossCheckPool() {
        for (uint32_t index = 1; index < poolCount_; ++index) {
            switch (tagAt(index)) {
            case CvCpTag::Utf8:
            case CvCpTag::Integer:
            case CvCpTag::Float: break;
            case CvCpTag::Long:
            case CvCpTag::Double:
                if (index + 1 >= poolCount_ || tagAt(index + 1) != CvCpTag::Empty)
                    fail("Improper constant pool long/double #%u", index);
                // Steps over the second slot, whose Empty tag would otherwise reach the default
                // case and fail.
                ++index;
                break;
            case CvCpTag::Class:
            case CvCpTag::String:
                if (tagAt(words_[index]) != CvCpTag::Utf8)
                    fail("Bad index in constant pool #%u", index);
                break;
            case CvCpTag::Fieldref:
            case CvCpTag::Methodref:
            case CvCpTag::InterfaceMethodref:
                if (tagAt(highHalf(index)) != CvCpTag::Class ||
                    tagAt(lowHalf(index)) != CvCpTag::NameAndType)
                    fail("Bad index in constant pool #%u", index);
                break;
            case CvCpTag::NameAndType:
                // Separates an index outside the pool from one that names something other than
                // text, as the two have different messages.
                if (!isPoolIndex(highHalf(index)) || !isPoolIndex(lowHalf(index)))
                    fail("Bad index in constant pool #%u", index);
                if (tagAt(highHalf(index)) != CvCpTag::Utf8 ||
                    tagAt(lowHalf(index)) != CvCpTag::Utf8)
                    fail("Bad index in constant pool.");
                break;
            default: fail("Illegal constant pool type at #%u", index);
            }
        }
    }

    // Checks the names of Class entries and the name and descriptor behind each member reference.
    // A NameAndType entry is judged through the reference that uses it, because only that tells a
    // field from a method.
    void checkPoolNames() {
        for (uint32_t index = 1; index < poolCount_; ++index) {
            const CvCpTag tag = tagAt(index);
            if (tag == CvCpTag::Class) {
                const std::string_view name = className(index);
                if (!IsLegalName(name, NameKind::Class))
                    failName(NameKind::Class, name);
                continue;
            }
            if (tag != CvCpTag::Fieldref && tag != CvCpTag::Methodref &&
                tag != CvCpTag::InterfaceMethodref)
                continue;
            // A member reference holds the class in its high half and the NameAndType in its low
            // half; that entry in turn holds the name high and the descriptor low.
            const uint16_t nameAndType = lowHalf(index);
            const std::string_view name = utf8(highHalf(nameAndType));
            const std::string_view descriptor = utf8(lowHalf(nameAndType));
            if (tag == CvCpTag::Fieldref) {
                if (!IsLegalName(name, NameKind::Field))
                    failName(NameKind::Field, name);
                if (!IsFieldDescriptor(descriptor))
                    failSignature("Field", name, descriptor);
            } else {
                if (!IsLegalName(name, NameKind::Method))
                    failName(NameKind::Method, name);
                // Only the sign counts here: -1 is an illegal descriptor, while 0 is a legal one
                // without arguments.
                if (MethodDescriptorWords(name, descriptor) < 0)
                    failSignature("Method", name, descriptor);
            }
        }
    }

    /// The class-modifier rule, for the class and for every inner class it names.
    void checkClassModifiers(uint16_t access) {
        // An interface counts as abstract even if the file does not say so, which makes a final
        // interface illegal. 0x0210 becomes 0x0610 and fails, and the message shows the value with
        // the added bit.
        uint16_t flags = access & kClassFileClassAccessMask;
        if (flags & CvFileAccess_Interface)
            flags |= CvFileAccess_Abstract;
        if ((flags & CvFileAccess_Final) && (flags & CvFileAccess_Abstract))
            fail("Illegal class modifiers: 0x%X", flags);
    }

    void checkClassHeader() {
        // Kept for isInterface, which decides the modifier rules of fields and methods later.
        classAccess_ = u16() & kClassFileClassAccessMask;
        checkClassModifiers(classAccess_);

        const std::string_view name = className(classIndex());
        if (!IsLegalName(name, NameKind::Class))
            failName(NameKind::Class, name);
        // An array descriptor is a legal name for a Class entry, but a class file cannot define an
        // array class.
        if (name.starts_with(kArrayLetter))
            fail("Bad name");
        // Without an expected name any legal name is accepted.
        if (expectedName_ && name != expectedName_)
            failWrongName(name);

        const uint16_t superclass = u16();
        // Only java/lang/Object may lack a superclass, and there is then nothing more to check in
        // the header.
        if (superclass == 0) {
            if (name != kObjectClassName)
                fail("Bad superclass index");
            return;
        }
        cvCheckConstantRef(superclass, CvCpTag::Class, "Superclass name");
        const std::string_view superName = className(superclass);
        if (!IsLegalName(superName, NameKind::Class))
            failName(NameKind::Class, superName);
        if (superName.starts_with(kArrayLetter))
            fail("Bad superclass name");
    }

    bool isInterface() const { return classAccess_ & CvFileAccess_Interface; }

    void checkInterfaces() {
        const uint16_t count = u16();
        PairList pairs(*this, count);
        for (uint16_t i = 0; i < count; ++i) {
            const uint16_t index = u16();
            cvCheckConstantRef(index, CvCpTag::Class, "Interface name");
            const std::string_view name = className(index);
            if (!IsLegalName(name, NameKind::Class))
                failName(NameKind::Class, name);
            if (name.starts_with(kArrayLetter))
                fail("Bad interface name");
            // Stores the index of the name's text, not of the Class entry, so two Class entries
            // with equal names are still found to be duplicates. Interfaces have no descriptor,
            // hence the 0.
            pairs[i] = {static_cast<uint16_t>(words_[index]), 0};
        }
        if (hasDuplicate(pairs))
            fail("Repeative interface name");
    }

    void checkFieldModifiers(uint16_t flags) {
        // An interface's fields must carry exactly these three flags, 0x0019 together. In a class
        // a field may have at most one visibility and may not be both final and volatile.
        constexpr uint16_t kInterfaceField =
            CvFileAccess_Public | CvFileAccess_Static | CvFileAccess_Final;
        const bool legal =
            isInterface() ? flags == kInterfaceField
                          : HasOneVisibilityAtMost(flags) &&
                                !((flags & CvFileAccess_Final) && (flags & CvFileAccess_Volatile));
        if (!legal)
            fail("Illegal field modifiers: 0x%X", flags);
    }

    static bool HasOneVisibilityAtMost(uint16_t flags) {
        // The double negation turns each flag into 0 or 1, so the sum counts them; 0 is package
        // visibility.
        const int visibilities = !!(flags & CvFileAccess_Public) +
                                 !!(flags & CvFileAccess_Protected) +
                                 !!(flags & CvFileAccess_Private);
        return visibilities <= 1;
    }

    void checkFields() {
        const uint16_t count = u16();
        PairList pairs(*this, count);
        for (uint16_t i = 0; i < count; ++i) {
            const uint16_t flags = u16() & kClassFileFieldAccessMask;
            const uint16_t nameIndex = utf8Index();
            const uint16_t descriptorIndex = utf8Index();
            checkFieldModifiers(flags);
            const std::string_view name = utf8(nameIndex);
            const std::string_view descriptor = utf8(descriptorIndex);
            if (!IsLegalName(name, NameKind::Field))
                failName(NameKind::Field, name);
            if (!IsFieldDescriptor(descriptor))
                failSignature("Field", name, descriptor);
            // Must come after the descriptor check, because checkConstantValue looks at the
            // descriptor's first character without a test for an empty text.
            checkFieldAttributes(flags & CvFileAccess_Static, descriptor);
            // Name and descriptor together make a duplicate, so two fields of one name but
            // different types pass.
            pairs[i] = {nameIndex, descriptorIndex};
        }
        if (hasDuplicate(pairs))
            fail("Repeative field name/signature");
    }

    void checkFieldAttributes(bool isStatic, std::string_view descriptor) {
        bool hasConstantValue = false;
        for (uint16_t count = u16(); count > 0; --count) {
            const std::string_view name = utf8(utf8Index());
            const uint32_t length = u32();
            // On a field that is not static, ConstantValue is stepped over like an unknown
            // attribute, and its contents are not checked.
            if (!isStatic || name != kConstantValueAttribute) {
                skip(length);
                continue;
            }
            if (length != sizeof(uint16_t))
                fail("Wrong size for VALUE attribute");
            if (hasConstantValue)
                fail("Multiple ConstantValue attributes");
            hasConstantValue = true;
            checkConstantValue(u16(), descriptor);
        }
    }

    void checkConstantValue(uint16_t index, std::string_view descriptor) {
        if (!isPoolIndex(index))
            fail("Bad initial value");
        CvCpTag expected;
        // The pool entry must fit the field's type. The descriptor is already known to be legal,
        // so its first character is enough to choose, except for the class form.
        switch (descriptor[0]) {
        case kClassLetter:
            // String is the only class type that can have a constant; a field of type Object fails
            // here even if the entry is a String.
            if (descriptor != kStringDescriptor || tagAt(index) != CvCpTag::String)
                fail("Bad string initial value");
            return;
        case 'B':
        case 'C':
        case 'I':
        case 'S':
        // The types smaller than int have no constant of their own in the pool and share Integer.
        case 'Z': expected = CvCpTag::Integer; break;
        case 'J': expected = CvCpTag::Long; break;
        case 'F': expected = CvCpTag::Float; break;
        case 'D': expected = CvCpTag::Double; break;
        // What is left is an array, which cannot have a constant value.
        default: fail("Unable to set initial value");
        }
        if (tagAt(index) != expected)
            fail("Bad index into constant pool");
    }

    void checkMethodModifiers(std::string_view name, uint16_t flags) {
        constexpr uint16_t kInitFlags = CvFileAccess_Public | CvFileAccess_Private |
                                        CvFileAccess_Protected | CvFileAccess_Strict;
        constexpr uint16_t kNotWithAbstract =
            CvFileAccess_Final | CvFileAccess_Native | CvFileAccess_Private | CvFileAccess_Static;
        constexpr uint16_t kInterfaceMethod = CvFileAccess_Abstract | CvFileAccess_Public;
        bool legal;
        // Tested before the interface rule, so a constructor is held to its own flags in either
        // kind of class: a visibility and strict, but not static, final, synchronized, native or
        // abstract.
        if (name == kInitName)
            legal = !(flags & ~kInitFlags);
        else if (isInterface())
            legal = (flags & kInterfaceMethod) == kInterfaceMethod;
        else
            legal = !(flags & CvFileAccess_Abstract) || !(flags & kNotWithAbstract);
        if (!legal || !HasOneVisibilityAtMost(flags))
            fail("Illegal method modifiers: 0x%X", flags);
    }

    void checkMethods() {
        const uint16_t count = u16();
        PairList pairs(*this, count);
        for (uint16_t i = 0; i < count; ++i) {
            // Not const, because the static initialiser's flags are replaced below by Static
            // alone. That also drops a native or abstract bit, so its Code attribute is accepted
            // later, and no receiver is counted for it.
            uint16_t flags = u16() & kClassFileMethodAccessMask;
            const uint16_t nameIndex = utf8Index();
            const uint16_t descriptorIndex = utf8Index();
            const std::string_view name = utf8(nameIndex);
            const std::string_view descriptor = utf8(descriptorIndex);
            // The static initialiser's flags mean nothing: it is static whatever they say.
            if (name == kClinitName && descriptor == kClinitDescriptor)
                flags = CvFileAccess_Static;
            else
                checkMethodModifiers(name, flags);
            if (!IsLegalName(name, NameKind::Method))
                failName(NameKind::Method, name);
            const int64_t argumentWords = MethodDescriptorWords(name, descriptor);
            if (argumentWords < 0)
                failSignature("Method", name, descriptor);
            // An instance method passes its receiver in one more word. "(JI)V" takes 3 words when
            // static and 4 when not, and the limit of 255 applies to that sum.
            const int64_t words = argumentWords + ((flags & CvFileAccess_Static) ? 0 : 1);
            if (words > kMaxArgumentWords)
                fail("Too many arguments in signature");
            // The words go along because the Code attribute must have at least as many locals.
            checkMethodAttributes(flags, static_cast<uint32_t>(words));
            pairs[i] = {nameIndex, descriptorIndex};
        }
        if (hasDuplicate(pairs))
            fail("Repeative method name/signature");
    }

    // Code and Exceptions may each occur once; any other attribute is stepped over by its length.
    void checkMethodAttributes(uint16_t flags, uint32_t argumentWords) {
        bool hasCode = false;
        bool hasExceptions = false;
        for (uint16_t count = u16(); count > 0; --count) {
            const std::string_view name = utf8(utf8Index());
            if (name == kCodeAttribute) {
                // Native and abstract methods have no bytecode, so the attribute contradicts the
                // flags.
                if (flags & (CvFileAccess_Native | CvFileAccess_Abstract))
                    fail("Code attribute in native or abstract methods");
                if (hasCode)
                    fail("Multiple Code attributes");
                hasCode = true;
                checkCode(argumentWords);
            } else if (name == kExceptionsAttribute) {
                if (hasExceptions)
                    fail("Multiple Exceptions attributes");
                hasExceptions = true;
                checkExceptions();
            } else {
                skip(u32());
            }
        }
    }

    // True for 45.0 to 45.2, whose Code attributes have shorter size fields.
    bool hasNarrowCodeSizes() const {
        return major_ == kOldestMajorVersion && minor_ < kFirstMinorWithWideCodeSizes;
    }

    void checkCode(uint32_t argumentWords) {
        const uint32_t length = u32();
        // Taken after the length field, which does not count itself, so that the bytes read from
        // here on can be compared with it.
        const size_t start = in_.position();
        uint32_t maxLocals, codeLength;
        if (hasNarrowCodeSizes()) {
            // The maximum stack depth is read only to get past it; the wide form does the same
            // with two bytes.
            u8();
            maxLocals = u8();
            codeLength = u16();
        } else {
            u16();
            maxLocals = u16();
            codeLength = u32();
        }
        // Checked before the bytecode is skipped, so an overlong method gets this message even
        // when the file is also too short.
        if (codeLength > kMaxCodeLength)
            fail("Code of a method longer than 65535 bytes");
        // The arguments arrive in the first locals, so there must be room for all their words, the
        // receiver included.
        if (maxLocals < argumentWords)
            fail("Arguments can't fit into locals");
        skip(codeLength);
        constexpr uint64_t kHandlerBytes = 8;
        // An exception handler is four 16-bit values. The table is stepped over here without a
        // look at its entries.
        skip(kHandlerBytes * u16());
        for (uint16_t count = u16(); count > 0; --count) {
            const std::string_view name = utf8(utf8Index());
            if (name == kLineNumberTableAttribute)
                checkLineNumbers(codeLength);
            else if (name == kLocalVariableTableAttribute)
                checkLocalVariables(codeLength);
            else
                skip(u32());
        }
        // Five bytes of code with no handlers or attributes make 2 + 2 + 4 + 5 + 2 + 2 = 17 in the
        // wide form; any other declared length fails.
        if (in_.position() - start != length)
            fail("Code segment has wrong length");
    }

    void checkLineNumbers(uint32_t codeLength) {
        const uint32_t length = u32();
        const uint16_t count = u16();
        for (uint16_t i = 0; i < count; ++i) {
            // Each entry is a pc, which must lie inside the code, and a line number, which is read
            // and dropped.
            if (u16() >= codeLength)
                fail("Invalid pc in line number table");
            u16();
        }
        constexpr uint64_t kEntryBytes = 4;
        // Two bytes for the count and four for each entry: three entries need a length of 14.
        if (length != sizeof(uint16_t) + kEntryBytes * count)
            fail("Line number table has wrong length");
    }

    void checkLocalVariables(uint32_t codeLength) {
        const uint32_t length = u32();
        const uint16_t count = u16();
        for (uint16_t i = 0; i < count; ++i) {
            const uint32_t startPc = u16();
            const uint32_t span = u16();
            // The range may end exactly at the end of the code: with 10 bytes, start 4 and length
            // 6 pass, length 7 does not. Both values are held in 32 bits, so their sum cannot wrap
            // at 16.
            if (startPc >= codeLength || startPc + span > codeLength)
                fail("Invalid start_pc/length in local var table");
            const uint16_t nameIndex = u16();
            const uint16_t descriptorIndex = u16();
            cvCheckConstantRef(nameIndex, CvCpTag::Utf8, "Local variable name");
            cvCheckConstantRef(descriptorIndex, CvCpTag::Utf8, "Local variable signature");
            const std::string_view name = utf8(nameIndex);
            const std::string_view descriptor = utf8(descriptorIndex);
            if (!IsLegalName(name, NameKind::Variable))
                failName(NameKind::Variable, name);
            if (!IsFieldDescriptor(descriptor))
                failSignature("Field", name, descriptor);
            // The number of the local is read to reach the next entry and is not checked.
            u16();
        }
        constexpr uint64_t kEntryBytes = 10;
        // Five 16-bit values make an entry, so two entries need a length of 22.
        if (length != sizeof(uint16_t) + kEntryBytes * count)
            fail("Local variables table has wrong length");
    }

    void checkExceptions() {
        const uint32_t length = u32();
        const uint16_t count = u16();
        for (uint16_t i = 0; i < count; ++i)
            cvCheckConstantRef(u16(), CvCpTag::Class, "Exception name");
        // The count itself takes as much room as an entry, hence the 1: two exceptions need a
        // length of 6.
        if (length != sizeof(uint16_t) * (uint64_t{count} + 1))
            fail("Exceptions attribute has wrong length");
    }

    void checkClassAttributes() {
        bool hasSourceFile = false;
        bool hasInnerClasses = false;
        for (uint16_t count = u16(); count > 0; --count) {
            const std::string_view name = utf8(utf8Index());
            if (name == kSourceFileAttribute) {
                // The attribute holds a single pool index, so its length can only be 2.
                if (u32() != sizeof(uint16_t))
                    fail("Wrong size for VALUE attribute");
                if (hasSourceFile)
                    fail("Multiple SourceFile attributes");
                hasSourceFile = true;
                // Called for its check alone: the index must name a text, which is not used.
                utf8Index();
            } else if (name == kInnerClassesAttribute) {
                if (hasInnerClasses)
                    fail("Multiple InnerClasses attributes");
                hasInnerClasses = true;
                checkInnerClasses();
            } else {
                skip(u32());
            }
        }
    }

    void checkInnerClasses() {
        u32();  // The length is not compared: entries are read by their count.
        for (uint16_t count = u16(); count > 0; --count) {
            const uint16_t inner = u16();
            const uint16_t outer = u16();
            const uint16_t innerName = u16();
            const uint16_t access = u16();
            // The inner class must always be named, while the outer class and the simple name may
            // be 0, meaning none.
            cvCheckConstantRef(inner, CvCpTag::Class, "inner_class_info_index");
            if (outer != 0)
                cvCheckConstantRef(outer, CvCpTag::Class, "outer_class_info_index");
            if (innerName != 0)
                cvCheckConstantRef(innerName, CvCpTag::Utf8, "inner_name_index");
            // The inner index is known not to be 0 by now, so an entry without an outer class
            // cannot match by accident.
            if (outer == inner)
                fail("Class is both outer and inner class");
            checkClassModifiers(access);
        }
    }

    // Duplicates.

    /// Room for the pairs of one member list: on the stack when they are few.
    class PairList {
    public:
        // The elements start without values. The owner must fill all `count` of them before
        // hasDuplicate, which reads every one.
        PairList(Checker& checker, size_t count) : count_(count) {
            if (count > kPairsOnStack) {
                block_ = AllocateScratch<NamePair>(count);
                if (!block_)
                    checker.outOfMemory();
            }
        }
        // The heap block exists only for lists of more than 512 members, so its presence tells
        // which storage is in use.
        NamePair& operator[](size_t i) { return block_ ? block_[i] : onStack_[i]; }
        std::span<NamePair> all() {
            return block_ ? std::span(block_.get(), count_) : std::span(onStack_).first(count_);
        }

    private:
        std::array<NamePair, kPairsOnStack> onStack_;
        ScratchBlock<NamePair> block_;
        size_t count_;
    };

    /// Shorter names first, then by their bytes; then the same for descriptors when both have one.
    int comparePairs(const NamePair& a, const NamePair& b) const {
        // Indexes are compared through their texts, because a pool may hold the same text more
        // than once.
        const int byName = compareTexts(utf8(a.name), utf8(b.name));
        if (byName != 0 || a.descriptor == 0 || b.descriptor == 0)
            return byName;
        return compareTexts(utf8(a.descriptor), utf8(b.descriptor));
    }

    static int compareTexts(std::string_view a, std::string_view b) {
        // Comparing sizes first settles most pairs without touching the bytes. The order need not
        // be alphabetical, only consistent, so that equal texts end up side by side.
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return a.compare(b);
    }

    /// Sorted with a heap sort, equal neighbours are duplicates: n log n, with no worst case.
    bool hasDuplicate(PairList& list) const {
        // Reorders the list in place, so positions in it no longer match the order of the file
        // afterwards. Lists of no or one member come out as free of duplicates.
        const std::span<NamePair> pairs = list.all();
        const auto less = [this](const NamePair& a, const NamePair& b) {
            return comparePairs(a, b) < 0;
        };
        std::make_heap(pairs.begin(), pairs.end(), less);
        std::sort_heap(pairs.begin(), pairs.end(), less);
        // The sort and this search use the same comparison, which is what guarantees that equal
        // members are neighbours.
        return std::adjacent_find(pairs.begin(), pairs.end(),
                                  [this](const NamePair& a, const NamePair& b) {
                                      return comparePairs(a, b) == 0;
                                  }) != pairs.end();
    }

    CvByteCursor in_;
    // Null when the caller expects no particular name; messages then carry no frame.
    const char* expectedName_;
    std::span<char> message_;
    uint16_t minor_ = 0;
    uint16_t major_ = 0;
    uint16_t classAccess_ = 0;
    // 0 until the pool is read, which makes every index invalid; afterwards valid indexes run from
    // 1 to one below it.
    uint32_t poolCount_ = 0;
    // Owns the memory behind words_ and tags_, which are only views into it.
    ScratchBlock<uint8_t> pool_;
    // What a word holds depends on the tag at the same index: a file position for text, a pool
    // index for Class and String, two packed indexes for references and NameAndType.
    std::span<uint32_t> words_;
    std::span<uint8_t> tags_;
};

}  // namespace

// The expected name may be null. No FormatFailure leaves this function: each one becomes the
// answer.
CvFormatResult cvCheckClassFormat(const char* expectedName, std::span<const uint8_t> bytes,
                                  std::span<char> message) {
    // Emptied first, so that the message is an empty string when the answer is Ok.
    if (!message.empty())
        message[0] = '\0';
    try {
        // The checker is a temporary, so its scratch blocks are freed on the way out, also when a
        // check throws.
        Checker(expectedName, bytes, message).run();
        return CvFormatResult::Ok;
    } catch (const FormatFailure& failure) {
        return failure.result;
    }
}

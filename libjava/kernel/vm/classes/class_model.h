#pragma once
// The class model: the records through which the whole virtual machine sees classes.
//
// Two populations share these records. Classes of the pre-linked library lie complete in the
// image, already laid out, resolved and bound; they are never written and never freed. Classes
// defined at run time from class-file bytes are built in the arena, laid out and bound by the
// linking steps and freed with their loader. Code that reads a record never asks which
// population it came from: only the access bits RunTimeRecord and Visited and the state of the
// constant pool differ.
//
// Every word that the image, the heap or a slot can see is 32 bits: references between records
// are CvRef offsets into the arena, so the image is a blob that needs no relocation. Record
// sizes are those of the image and are checked below.

#include <cstddef>
#include <cstdint>

#include "libjava/kernel/vm/memory/arena.h"

struct CvClass;
struct CvArrayClass;
struct CvClassLoader;
struct CvField;
struct CvMethod;
struct CvObject;
struct CvVerifierCallbacks;

// ---------------------------------------------------------------------------------------------
// Answers of the class-model routines

/// What a class-model routine answers; the caller raises the Java error that the code names.
/// The numbers are shared with the frame and linking routines that raise the same errors.
enum class CvJavaError : int32_t {
    Done = 0,
    ClassFormatError = 2,
    OutOfMemoryError = 3,
    StackOverflowError = 5,
    IllegalAccessError = 6,
    AbstractMethodError = 8,
    UnsatisfiedLinkError = 9,
    VerifyError = 10,
    NoClassDefFoundError = 11,
    // Raised by the linking checks and member resolution.
    LinkageError = 12,
    ClassCircularityError = 13,
    IncompatibleClassChangeError = 14,
    NoSuchFieldError = 15,
    NoSuchMethodError = 16,
};

/// The Java class, in slash form, of the error that a code names; null for Done.
constexpr const char* cvJavaErrorClassName(CvJavaError error) {
    switch (error) {
    case CvJavaError::Done: return nullptr;
    case CvJavaError::ClassFormatError: return "java/lang/ClassFormatError";
    case CvJavaError::OutOfMemoryError: return "java/lang/OutOfMemoryError";
    case CvJavaError::StackOverflowError: return "java/lang/StackOverflowError";
    case CvJavaError::IllegalAccessError: return "java/lang/IllegalAccessError";
    case CvJavaError::AbstractMethodError: return "java/lang/AbstractMethodError";
    case CvJavaError::UnsatisfiedLinkError: return "java/lang/UnsatisfiedLinkError";
    case CvJavaError::VerifyError: return "java/lang/VerifyError";
    case CvJavaError::NoClassDefFoundError: return "java/lang/NoClassDefFoundError";
    case CvJavaError::LinkageError: return "java/lang/LinkageError";
    case CvJavaError::ClassCircularityError: return "java/lang/ClassCircularityError";
    case CvJavaError::IncompatibleClassChangeError: return "java/lang/IncompatibleClassChangeError";
    case CvJavaError::NoSuchFieldError: return "java/lang/NoSuchFieldError";
    case CvJavaError::NoSuchMethodError: return "java/lang/NoSuchMethodError";
    }
    return "java/lang/VirtualMachineError";
}

// ---------------------------------------------------------------------------------------------
// Type codes and type words

/// The one small number that names a field, array element or value type everywhere: field
/// flags, type maps, array classes and native result tags.
enum class CvType : uint8_t {
    None = 0,
    Void = 3,
    Boolean = 4,
    Char = 5,
    Float = 6,
    Double = 7,
    Byte = 8,
    Short = 9,
    Int = 10,
    Long = 11,
    Reference = 12,
};

/// The type code of a descriptor's first letter: B C D F I J S V Z, and L or [ for references;
/// None for any other letter.
constexpr CvType cvTypeOfDescriptorLetter(char letter) {
    switch (letter) {
    case 'B': return CvType::Byte;
    case 'C': return CvType::Char;
    case 'D': return CvType::Double;
    case 'F': return CvType::Float;
    case 'I': return CvType::Int;
    case 'J': return CvType::Long;
    case 'S': return CvType::Short;
    case 'V': return CvType::Void;
    case 'Z': return CvType::Boolean;
    case 'L':
    case '[': return CvType::Reference;
    default: return CvType::None;
    }
}

/// The descriptor letter of a primitive type code; 0 for a code that has none.
constexpr char cvDescriptorLetterOfType(CvType type) {
    switch (type) {
    case CvType::Void: return 'V';
    case CvType::Boolean: return 'Z';
    case CvType::Char: return 'C';
    case CvType::Float: return 'F';
    case CvType::Double: return 'D';
    case CvType::Byte: return 'B';
    case CvType::Short: return 'S';
    case CvType::Int: return 'I';
    case CvType::Long: return 'J';
    default: return 0;
    }
}

/// True for the codes of void and the eight primitive types, 3 to 11.
constexpr bool cvIsPrimitiveType(uint32_t typeWord) {
    return typeWord >= static_cast<uint32_t>(CvType::Void) &&
           typeWord <= static_cast<uint32_t>(CvType::Long);
}

/// Which record a class reference names: the byte at offset 1 of both record shapes.
enum class CvClassForm : uint8_t {
    Class = 1,       ///< a class or interface, a CvClass
    ArrayClass = 2,  ///< a CvArrayClass
};

/// The first eight bytes that class and array-class records share, through which a reference
/// of either kind tells its form, Class slot and loader.
struct CvClassHead {
    uint8_t linkState;
    CvClassForm form;
    int16_t classSlot;
    CvRef<CvClassLoader> loader;
};

/// A primitive type code 3 to 11 or the reference of a class or array-class record: the element
/// type of arrays and array classes, and word 4 of an array object.
struct CvTypeWord {
    uint32_t word = 0;

    static constexpr CvTypeWord of(CvType code) { return {static_cast<uint32_t>(code)}; }
    static CvTypeWord of(CvRef<CvClass> record) { return {record.offset}; }
    static CvTypeWord of(CvRef<CvArrayClass> record) { return {record.offset}; }

    bool isPrimitive() const { return cvIsPrimitiveType(word); }
    bool isRecord() const { return word != 0 && !isPrimitive(); }
    CvType code() const { return isPrimitive() ? static_cast<CvType>(word) : CvType::Reference; }
    CvRef<CvClassHead> head() const {
        return isRecord() ? CvRef<CvClassHead>{word} : CvRef<CvClassHead>{};
    }
    bool isClass() const { return isRecord() && head()->form == CvClassForm::Class; }
    bool isArrayClass() const { return isRecord() && head()->form == CvClassForm::ArrayClass; }
    CvRef<CvClass> asClass() const { return isClass() ? CvRef<CvClass>{word} : CvRef<CvClass>{}; }
    CvRef<CvArrayClass> asArrayClass() const {
        return isArrayClass() ? CvRef<CvArrayClass>{word} : CvRef<CvArrayClass>{};
    }
    bool operator==(const CvTypeWord&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Bits of the access words

/// A 16-bit word of single-bit values of `Enum`, as the records store it.
template <typename Enum>
struct CvBits {
    uint16_t bits = 0;

    constexpr bool has(Enum bit) const { return (bits & static_cast<uint16_t>(bit)) != 0; }
    constexpr void set(Enum bit) {
        bits = static_cast<uint16_t>(bits | static_cast<uint16_t>(bit));
    }
    constexpr void clear(Enum bit) {
        bits = static_cast<uint16_t>(bits & ~static_cast<uint16_t>(bit));
    }
};

/// The access word of a class: class-file flags and the virtual machine's three high bits.
enum class CvClassAccess : uint16_t {
    Public = 0x0001,
    Final = 0x0010,
    Super = 0x0020,
    Interface = 0x0200,
    Abstract = 0x0400,
    /// The record was allocated at run time and is freed with the class's data.
    RunTimeRecord = 0x2000,
    /// Instances need finalisation: the class or a superclass overrides Object.finalize()V.
    Finalizable = 0x4000,
    /// The collector's visit mark; preset in the image so that marking never writes it.
    Visited = 0x8000,
};

/// A field's flags: its class-file access flags shifted left by 4, or-ed with its type code.
enum class CvFieldFlag : uint16_t {
    Public = 0x0010,
    Private = 0x0020,
    Protected = 0x0040,
    Static = 0x0080,
    Final = 0x0100,
    Volatile = 0x0400,
    Transient = 0x0800,
    Visited = 0x8000,
};
/// The low bits of a field's flags that hold its type code.
inline constexpr uint16_t kFieldTypeMask = 0x000F;
/// How far a field's class-file access flags are shifted in its flags.
inline constexpr unsigned kFieldAccessShift = 4;

/// The access word of a method: class-file flags and the virtual machine's own bits.
enum class CvMethodAccess : uint16_t {
    Public = 0x0001,
    Private = 0x0002,
    Protected = 0x0004,
    Static = 0x0008,
    Final = 0x0010,
    Synchronized = 0x0020,
    /// The method is "<init>" or "<clinit>".
    Initializer = 0x0040,
    /// A native bound through JNI.
    JniNative = 0x0080,
    Native = 0x0100,
    Abstract = 0x0400,
    Strict = 0x0800,
    Visited = 0x8000,
};

/// The class-file access bits that a parsed record keeps; the others would set the virtual
/// machine's own bits, which no class file may do.
inline constexpr uint16_t kClassFileClassAccessMask = 0x0631;
inline constexpr uint16_t kClassFileFieldAccessMask = 0x00DF;
inline constexpr uint16_t kClassFileMethodAccessMask = 0x0D3F;

/// The link state of a class record.
enum class CvLinkState : uint8_t {
    Parsing = 0,
    Parsed = 1,
    /// Fields placed and virtual table built; every image class is born here.
    LaidOut = 2,
};

// ---------------------------------------------------------------------------------------------
// Constant pool

/// One tag per constant-pool slot: the class-file tags, the second slot of a long or double, and
/// the tags of member references that resolved.
enum class CvCpTag : uint8_t {
    Empty = 0,  ///< slot 0, or a slot not yet filled
    Utf8 = 1,
    LongHigh = 2,  ///< second slot of a long or double: its high word
    Integer = 3,
    Float = 4,
    Long = 5,    ///< low word; the high word is in the next slot
    Double = 6,  ///< low word; the high word is in the next slot
    Class = 7,
    String = 8,
    Fieldref = 9,
    Methodref = 10,
    InterfaceMethodref = 11,
    NameAndType = 12,
    ResolvedField = 13,
    ResolvedMethod = 14,
    ResolvedInterfaceMethod = 15,
};
/// Resolution or-s this into a member reference's tag: 9 to 13, 10 to 14, 11 to 15.
inline constexpr uint8_t kCpResolvedTagBit = 4;

/// The low half of a Class entry that is not yet resolved; record offsets are 8-aligned and never
/// look like it. Its high half is the index of the name's UTF-8 entry.
inline constexpr uint32_t kCpUnresolvedClass = 1;
/// A Class or member entry whose resolution found nothing; the member's tag stays 9 to 11.
inline constexpr uint32_t kCpEntryNotFound = 0xFFFFFFFF;
/// A member entry whose resolution found a member that may not be reached; the tag stays 9 to 11.
inline constexpr uint32_t kCpEntryNotAccessible = 0xFFFFFFFE;

/// The two 16-bit indexes that Class, member and NameAndType entries pack into one word.
constexpr uint16_t cvCpHighIndex(uint32_t entry) {
    return static_cast<uint16_t>(entry >> 16);
}
constexpr uint16_t cvCpLowIndex(uint32_t entry) {
    return static_cast<uint16_t>(entry & 0xFFFF);
}
constexpr uint32_t cvCpPack(uint16_t high, uint16_t low) {
    return (static_cast<uint32_t>(high) << 16) | low;
}
/// True for a Class entry that still holds its name index.
constexpr bool cvCpClassIsUnresolved(uint32_t entry) {
    return cvCpLowIndex(entry) == kCpUnresolvedClass;
}
/// True for a Class or member entry that holds the reference of a record.
constexpr bool cvCpEntryIsRecord(uint32_t entry) {
    return entry != 0 && entry != kCpEntryNotFound && entry != kCpEntryNotAccessible &&
           !cvCpClassIsUnresolved(entry);
}

/// A symbol id (symbols.h): below 65536 an image symbol, from 65536 up a run-time one. UTF-8
/// entries hold them, 0 for the empty text.
using CvSymbolId = uint32_t;
/// The answer for a text that is absent or not valid modified UTF-8.
inline constexpr CvSymbolId kNoSymbol = 0xFFFFFFFF;

// ---------------------------------------------------------------------------------------------
// Records

/// An exception handler of a method's code.
struct CvHandler {
    uint16_t startPc;
    uint16_t endPc;
    uint16_t handlerPc;
    uint16_t catchType;  ///< constant-pool Class index; 0 catches anything
};
static_assert(sizeof(CvHandler) == 8);

/// An entry of a class's InnerClasses attribute.
struct CvInnerClass {
    uint16_t innerClassIndex;
    uint16_t outerClassIndex;
    uint16_t innerNameIndex;
    uint16_t innerAccess;
};
static_assert(sizeof(CvInnerClass) == 8);

/// A value that marks a superclass being resolved: the definition natives recognise it.
inline constexpr uint32_t kSuperclassInProgress = 0xFFFFFFFF;

/// A class or interface. Image records are read-only and live for the process; a run-time record
/// (access bit RunTimeRecord) and every array below it belong to its defining loader and are
/// freed with it (cvFreeClassData). A run-time record is zeroed before it is filled.
struct CvClass {
    CvLinkState linkState;
    CvClassForm form;
    int16_t classSlot;  ///< this class's element of its loader's Class table; -1 until it exists
    CvRef<CvClassLoader> loader;  ///< the defining loader
    CvBits<CvClassAccess> access;
    uint16_t thisClassIndex;     ///< constant-pool index of this class's own Class entry
    uint16_t nameIndex;          ///< UTF-8 entry of the name in slash form
    uint16_t superclassIndex;    ///< superclass's Class entry; 0 for java/lang/Object
    uint16_t constantPoolCount;  ///< slots, slot 0 included
    uint16_t interfaceCount;
    uint16_t fieldCount;
    uint16_t methodCount;
    uint16_t innerClassCount;
    uint16_t reserved;
    /// The resolved superclass; null for java/lang/Object, kSuperclassInProgress while resolving.
    CvRef<CvClass> superclass;
    CvRef<uint16_t> interfaces;  ///< Class entry indexes of the direct superinterfaces
    CvRef<CvField> fields;
    CvRef<CvMethod> methods;
    CvRef<CvInnerClass> innerClasses;
    CvRef<CvCpTag> cpTags;
    CvRef<uint32_t> cpEntries;
    uint32_t staticWords;
    uint32_t instanceWords;       ///< superclasses' words included
    CvRef<CvType> staticTypes;    ///< one code per static word; null without static words
    CvRef<CvType> instanceTypes;  ///< one code per instance word, superclass words first
    uint32_t vtableLength;
    CvRef<CvRef<CvMethod>> vtable;
    CvRef<CvClass> next;  ///< next class of the defining loader's chain

    bool has(CvClassAccess bit) const { return access.has(bit); }
    bool isInterface() const { return access.has(CvClassAccess::Interface); }
    CvCpTag cpTag(uint32_t index) const { return cpTags.get()[index]; }
    uint32_t cpEntry(uint32_t index) const { return cpEntries.get()[index]; }
    /// The symbol of the class's name in slash form.
    CvSymbolId nameSymbol() const { return cpEntry(nameIndex); }
};
static_assert(sizeof(CvClass) == 84, "a run-time class is one word shorter than the image's");
static_assert(offsetof(CvClass, superclass) == 28 && offsetof(CvClass, cpEntries) == 52 &&
              offsetof(CvClass, vtable) == 76 && offsetof(CvClass, next) == 80);

/// A field of a class.
struct CvField {
    CvRef<CvClass> declaringClass;
    uint16_t flags;  ///< (class-file access << kFieldAccessShift) | type code; see CvFieldFlag
    uint16_t nameIndex;
    uint16_t descriptorIndex;
    uint16_t constantValueIndex;  ///< the ConstantValue attribute's entry; 0 when absent
    /// Index of the field's first word among the class's static words, or for an instance field
    /// among the instance words (word 0 follows the object header).
    uint32_t slot;

    bool has(CvFieldFlag flag) const { return (flags & static_cast<uint16_t>(flag)) != 0; }
    CvType type() const { return static_cast<CvType>(flags & kFieldTypeMask); }
};
static_assert(sizeof(CvField) == 16 && offsetof(CvField, slot) == 12);

/// The number of a native function in the virtual machine's table of natives; 0 names none. The
/// image's natives and RegisterNatives' functions are bound through it, so that a 32-bit word can
/// hold a function.
struct CvNativeId {
    uint32_t index = 0;
    explicit operator bool() const { return index != 0; }
};

/// A method of a class.
struct CvMethod {
    CvRef<CvClass> declaringClass;
    CvBits<CvMethodAccess> access;
    uint8_t argumentWords;  ///< the receiver included; long and double count 2
    uint8_t argumentCount;  ///< declared arguments, the receiver not counted
    uint16_t nameIndex;
    uint16_t descriptorIndex;
    uint16_t codeLength;  ///< 0 for native and abstract methods
    uint16_t maxStack;    ///< natives: 2
    uint16_t maxLocals;   ///< natives: the argument words
    uint16_t handlerCount;
    /// The bytecode, which starts 4-aligned as tableswitch and lookupswitch need; for a native,
    /// the CvNativeId of its function.
    uint32_t code;
    CvRef<CvHandler> handlers;
    uint32_t tableIndex;   ///< instance methods: virtual-table slot; static: static ordinal
    uint16_t refMapValue;  ///< largest subroutine depth at any ret; 0 in the image
    uint16_t refMapSize;   ///< in units of the reference map's entry width; 0 when none
    uint16_t checkedExceptionCount;
    uint16_t reserved;
    CvRef<uint8_t> refMap;
    CvRef<uint16_t> checkedExceptions;  ///< constant-pool Class indexes
    CvNativeId jniFunction;             ///< for access bit JniNative
    uint32_t registered;                ///< 1 when RegisterNatives gave the JNI function

    bool has(CvMethodAccess bit) const { return access.has(bit); }
    CvRef<const uint8_t> bytecode() const { return {code}; }
    CvNativeId native() const { return {code}; }
};
static_assert(sizeof(CvMethod) == 56);
static_assert(offsetof(CvMethod, code) == 20 && offsetof(CvMethod, tableIndex) == 28 &&
              offsetof(CvMethod, refMap) == 40 && offsetof(CvMethod, registered) == 52);

/// An array class: homed at the ROM loader for a primitive element, else at the element class's
/// loader, and freed with that loader. Array classes have no members or pool; for lookup and
/// assignability they behave as java/lang/Object implementing Cloneable and Serializable.
struct CvArrayClass {
    uint8_t unused;
    CvClassForm form;
    int16_t classSlot;            ///< -1 until its Class object exists
    CvRef<CvClassLoader> loader;  ///< the home loader
    CvTypeWord element;   ///< the innermost element: a primitive code or a CvClass, never an array
    uint32_t dimensions;  ///< 1 or more
    CvRef<CvArrayClass> next;  ///< next array class of the home loader's chain
};
static_assert(sizeof(CvArrayClass) == 20, "a run-time array class is one word shorter");
static_assert(offsetof(CvArrayClass, element) == 8 && offsetof(CvArrayClass, next) == 16);
static_assert(offsetof(CvClass, form) == offsetof(CvClassHead, form) &&
              offsetof(CvClass, loader) == offsetof(CvClassHead, loader) &&
              offsetof(CvArrayClass, classSlot) == offsetof(CvClassHead, classSlot));

/// A class loader's native side. The ROM loader's record is zero-filled at a fixed place in the
/// arena, filled at set-up and cleared at tear-down; the records of other loaders are made by the
/// ClassLoader natives and freed by the sweep after a collection that did not reach them.
struct CvClassLoader {
    CvRef<CvClass> classes;  ///< chain of the classes it defined; new ones are pushed at the head
    CvRef<CvArrayClass> arrayClasses;  ///< chain of the array classes homed here
    int32_t slotsUsed;
    int32_t slotCapacity;
    CvRef<CvObject> classTable;  ///< Class[] heap array; element i is the Class object of slot i
    int32_t loadedCount;
    CvRef<CvObject> loadedTable;  ///< Class[] of every class this loader has returned
    CvRef<CvClassLoader> next;    ///< the chain starts at the ROM loader
    int32_t marked;               ///< set by the collector when the loader was reached
};
static_assert(sizeof(CvClassLoader) == 36);

/// The ROM loader: the loader record of the pre-linked library, at its fixed place in the arena,
/// where the image's records point. Valid once the arena is reserved.
inline CvClassLoader* cvRomLoader() {
    return CvRef<CvClassLoader>{kArenaLoaderRecordOffset}.get();
}
static_assert(sizeof(CvClassLoader) <= kArenaLoaderRecordBytes);

// The image's record shapes: each one word longer than the run-time record, a word that is never
// read, so that records that follow each other stay 8-aligned.

/// A class record as the image stores it.
struct CvImageClass {
    CvClass record;
    uint32_t notRead;
};
static_assert(sizeof(CvImageClass) == 88);

/// An array-class record as the image stores it.
struct CvImageArrayClass {
    CvArrayClass record;
    uint32_t notRead;
};
static_assert(sizeof(CvImageArrayClass) == 24);

/// An entry of the image's symbol array; the symbol id is its index.
struct CvImageSymbol {
    uint32_t hash;
    CvRef<const char> text;  ///< NUL-terminated modified UTF-8
};
static_assert(sizeof(CvImageSymbol) == 8);

// ---------------------------------------------------------------------------------------------
// Fixed fields of the Java objects that mirror records (checked by cvResolveVmServices)

/// Instance-word slots of java/lang/Class.
enum class CvClassObjectField : uint32_t {
    Peer = 0,  ///< the mirrored record, or a primitive type code 3 to 11
    Init = 1,  ///< CvClassInitState
    Loader = 2,
    ByThisThread = 3,
};
/// java/lang/Class has exactly six instance words.
inline constexpr uint32_t kClassObjectInstanceWords = 6;
/// Static word s of the mirrored class is this word + s of its Class object, header counted.
inline constexpr uint32_t kClassObjectFirstStaticWord = 12;
/// Elements of java/lang/Class's first static, "prim_classes", indexed by primitive type code.
inline constexpr uint32_t kPrimitiveClassCount = 12;

/// Values of a Class object's "init" field.
enum class CvClassInitState : int32_t {
    Failed = -1,
    BeingDefined = 1,  ///< the defining thread holds the Class object's monitor
    Defined = 2,       ///< laid out, not prepared
    BeingPrepared = 3,
    Prepared = 4,  ///< static initialiser still to run
    BeingInitialised = 5,
    Initialised = 6,  ///< also every array class and primitive Class object
};

/// Instance-word slots of java/lang/String.
enum class CvStringField : uint32_t {
    Peer = 0,  ///< symbol id of the interned text, 0 when none
    Value = 1,
    Length = 2,
    HashCode = 3,
    HashCodeValid = 4,
};

/// Slot of "peer" in jp/co/ombrel/lang/CLDR: a long whose first word is the CvClassLoader.
inline constexpr uint32_t kLoaderObjectPeerSlot = 0;
/// Slot of "peer" in java/lang/reflect/Field, Method and Constructor: a long whose first word is
/// the CvField or CvMethod.
inline constexpr uint32_t kReflectionPeerSlot = 1;

// ---------------------------------------------------------------------------------------------
// The image's constants

// The counts are the image generator's, read from the placed image (rom_image.h); before an
// image is placed they are 0.

/// Format version of the pre-linked image that this virtual machine reads.
inline constexpr uint32_t kRomImageVersion = 2;

/// Format version of the pre-linked image; set-up refuses any other.
uint32_t cvRomImageVersion();
/// Entries of the String cache: one per symbol of the image, plus one.
uint32_t cvRomSymbolCount();
/// Class slots of the image: its classes, then its array classes.
uint32_t cvRomClassSlots();

// ---------------------------------------------------------------------------------------------
// Java-level services

/// The methods of the class library that the run loop and the natives call, found once at
/// start-up. Null until cvResolveVmServices has succeeded.
struct CvVmServices {
    CvMethod* objectWait;
    CvMethod* prepClass;
    CvMethod* initClass;
    CvMethod* forNameVm;
    CvMethod* forName;
    CvMethod* linkClass;
    CvMethod* linkField;
    CvMethod* linkMethod;
    CvMethod* checkLoad;
    CvMethod* forDescVm;
};

/// The services found by the last successful cvResolveVmServices.
const CvVmServices& cvVmServices();

/// The verifier's callbacks over the class records, filled by cvResolveVmServices.
const CvVerifierCallbacks& cvVmVerifierCallbacks();

/// The start-up stage after the ROM loader record exists: checks the fixed slots of Class,
/// String, CLDR and the reflection classes, finds the service methods in the ROM loader and
/// fills the verifier's callbacks. Answers Done, or ClassFormatError for any mismatch, leaving
/// no service set.
[[nodiscard]] CvJavaError cvResolveVmServices();
/// What the last cvResolveVmServices that failed found wrong, as one line; empty after success.
const char* cvVmServicesFailure();

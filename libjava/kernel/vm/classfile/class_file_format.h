#pragma once
// Numbers that the class-file format fixes, shared by the format checker and the parser. The
// constant-pool tags and the access masks are the class model's (CvCpTag, kClassFile...Mask).

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

inline constexpr uint32_t kClassFileMagic = 0xCAFEBABE;

/// The versions that this virtual machine reads: 45.0 to 46.0.
inline constexpr uint16_t kOldestMajorVersion = 45;
inline constexpr uint16_t kNewestMajorVersion = 46;
inline constexpr uint16_t kNewestMinorOfNewestMajor = 0;
/// Class files from 45.0 to 45.2 give max stack and max locals in one byte and the code length
/// in two.
inline constexpr uint16_t kFirstMinorWithWideCodeSizes = 3;

/// Access flags as a class file writes them, before the class model places them in its records.
enum CvFileAccess : uint16_t {
    CvFileAccess_Public = 0x0001,
    CvFileAccess_Private = 0x0002,
    CvFileAccess_Protected = 0x0004,
    CvFileAccess_Static = 0x0008,
    CvFileAccess_Final = 0x0010,
    CvFileAccess_Super = 0x0020,
    CvFileAccess_Synchronized = 0x0020,
    CvFileAccess_Volatile = 0x0040,
    CvFileAccess_Transient = 0x0080,
    CvFileAccess_Native = 0x0100,
    CvFileAccess_Interface = 0x0200,
    CvFileAccess_Abstract = 0x0400,
    CvFileAccess_Strict = 0x0800,
};

// What a class file may say of a class, a field and a method: everything else in its access words
// is meaningless to Java 1.1 or one of the virtual machine's own bits.
static_assert(kClassFileClassAccessMask ==
              (CvFileAccess_Public | CvFileAccess_Final | CvFileAccess_Super |
               CvFileAccess_Interface | CvFileAccess_Abstract));
static_assert(kClassFileFieldAccessMask ==
              (CvFileAccess_Public | CvFileAccess_Private | CvFileAccess_Protected |
               CvFileAccess_Static | CvFileAccess_Final | CvFileAccess_Volatile |
               CvFileAccess_Transient));
static_assert(kClassFileMethodAccessMask ==
              (CvFileAccess_Public | CvFileAccess_Private | CvFileAccess_Protected |
               CvFileAccess_Static | CvFileAccess_Final | CvFileAccess_Synchronized |
               CvFileAccess_Native | CvFileAccess_Abstract | CvFileAccess_Strict));

/// A method may take at most this many argument words, its receiver included.
inline constexpr uint32_t kMaxArgumentWords = 255;
/// Longest bytecode of one method.
inline constexpr uint32_t kMaxCodeLength = 65535;

// Names that the format gives a meaning.
inline constexpr char kObjectClassName[] = "java/lang/Object";
inline constexpr char kStringDescriptor[] = "Ljava/lang/String;";
inline constexpr char kInitName[] = "<init>";
inline constexpr char kClinitName[] = "<clinit>";
inline constexpr char kClinitDescriptor[] = "()V";

inline constexpr char kCodeAttribute[] = "Code";
inline constexpr char kConstantValueAttribute[] = "ConstantValue";
inline constexpr char kExceptionsAttribute[] = "Exceptions";
inline constexpr char kInnerClassesAttribute[] = "InnerClasses";
inline constexpr char kSourceFileAttribute[] = "SourceFile";
inline constexpr char kLineNumberTableAttribute[] = "LineNumberTable";
inline constexpr char kLocalVariableTableAttribute[] = "LocalVariableTable";

#pragma once
// The bytecode verifier: a type-inference verifier over every method of a class defined at run
// time, and, right after each method, the reference maps that exact collection reads
// (ref_maps.h). Classes of the pre-linked library are never verified.
//
// The verifier sees the class that it checks as a plain view (CvVerifierClass, filled by the
// caller from its class record), other classes only as opaque handles answered by its callback
// table, and finds classes by name through a CvClassSource. It keeps no static state: it may call
// Java in mid-run (a class source may load a class) while other threads run.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "libjava/kernel/vm/verify/class_source.h"

struct CvClass;

/// How the verifier reads class handles. Every handle obtained through `superclass`,
/// `acquireLong` or `acquireShort` is given back through `releaseLong` or `releaseShort` when
/// the verifier is done with it, so that a virtual machine with real reference handles could
/// serve the same table.
struct CvVerifierCallbacks {
    /// The superclass of a class; null at java/lang/Object.
    CvClass* (*superclass)(CvClass* handle);
    /// True when two handles name the same class.
    bool (*sameClass)(CvClass* a, CvClass* b);
    /// A long-lived handle, kept in the verifier's class table until the verification ends.
    CvClass* (*acquireLong)(CvClass* handle);
    void (*releaseLong)(CvClass* handle);
    /// A short-lived handle, given back as soon as it has been looked at.
    CvClass* (*acquireShort)(CvClass* handle);
    void (*releaseShort)(CvClass* handle);

    // What the verifier reads of a handle.
    /// The class's name in slash form.
    std::string_view (*name)(CvClass* handle);
    /// True for an interface.
    bool (*isInterface)(CvClass* handle);
    /// True when both classes lie in the same runtime package (same loader, same package name).
    bool (*samePackage)(CvClass* a, CvClass* b);
    /// The access flags of the field or method that `handle` itself declares with this name and
    /// descriptor; -1 when it declares none.
    int (*declaredMemberAccess)(CvClass* handle, std::string_view name, std::string_view descriptor,
                                bool method);
};

/// What the verifier needs to know of a constant-pool entry of the class that it checks.
enum class CvVerifierConstantKind : uint8_t {
    None,  // slot 0, the second slot of a long or double, or an entry it never reads
    Utf8,
    Integer,
    Float,
    Long,
    Double,
    String,
    Class,
    FieldRef,
    MethodRef,
    InterfaceMethodRef,
    NameAndType,
};

/// One constant-pool entry, its texts already decoded by the caller.
struct CvVerifierConstant {
    CvVerifierConstantKind kind = CvVerifierConstantKind::None;
    /// Class: the class name or array descriptor; member references: the name of their class.
    std::string_view className;
    /// Member references: the member's name and descriptor.
    std::string_view name;
    std::string_view descriptor;
};

/// An entry of a method's exception table, as the class file holds it.
struct CvVerifierHandler {
    uint16_t startPc;
    uint16_t endPc;
    uint16_t handlerPc;
    uint16_t catchType;  // a Class constant; 0 catches everything
};

/// The reference map that the verifier builds for a method (format in ref_maps.h), in the arena.
/// The map is owned by whoever owns the method once verification has succeeded; cvFreeRefMap
/// releases it.
struct CvMethodRefMap {
    uint8_t* map = nullptr;
    /// Length in the map's units, bytes or 16-bit words by its mode; 0 when there is none.
    uint32_t size = 0;
    /// Subroutine records that a frame of the method needs: the deepest nesting of returning
    /// subroutines. Not 0 means that the map carries unknown bits.
    uint16_t value = 0;
};

struct CvVerifierMethod {
    std::string_view name;
    std::string_view descriptor;
    uint16_t access = 0;
    uint16_t maxStack = 0;
    uint16_t maxLocals = 0;
    /// The method's own bytecode, starting at a 4-byte boundary. The verifier only reads it,
    /// except that the map builder rewrites the jsr of returning subroutines into their
    /// recording forms (cvRevertQuickJsr undoes that).
    std::span<uint8_t> code;
    std::span<const CvVerifierHandler> handlers;
    /// Class constants of the Exceptions attribute.
    std::span<const uint16_t> checkedExceptions;
    /// Written by the verifier.
    CvMethodRefMap refMap;
};

struct CvVerifierField {
    std::string_view name;
    uint16_t access = 0;
};

/// The class being verified, as the verifier reads it.
struct CvVerifierClass {
    /// The class itself, as a handle for the callbacks and the class source.
    CvClass* handle = nullptr;
    std::string_view name;
    std::string_view superclassName;  // empty for java/lang/Object
    std::span<const CvVerifierConstant> pool;
    std::span<const CvVerifierField> fields;
    std::span<CvVerifierMethod> methods;
};

/// The caller's record for one verification.
struct CvVerifierEnv {
    const CvVerifierCallbacks* callbacks = nullptr;
    CvClassSource* classes = nullptr;
    /// The method being verified; the method count before the first and after the last.
    int methodIndex = 0;
    /// The first method whose reference map could not be built (out of memory); -1 when none.
    int refMapFailure = -1;
};

/// Size of the message buffer that callers pass.
inline constexpr size_t kVerifierMessageBytes = 1024;

/// The callbacks over the virtual machine's class records.
[[nodiscard]] int cvInitVerifierCallbacks(CvVerifierCallbacks& callbacks);

/// Verifies every method of `cls` and builds its reference maps. Answers true, or false with the
/// reason in `message` (always terminated, cut at its size). On failure env.methodIndex names
/// the failing method; the caller then frees the maps of that method and of those verified
/// before it (cvDiscardRefMaps), as it does from env.refMapFailure when a map could not be built.
[[nodiscard]] bool cvVerify(CvVerifierEnv& env, CvVerifierClass& cls, std::span<char> message);

/*
 * Runs the verification of one class and supplies the type operations that its phases share.
 * cvVerify fills the context's class table, checks the field flags and then takes the methods from
 * the last index to the first; each is decoded, run through the dataflow and given its reference
 * map before the next one starts. Object types carry a 16-bit id into v.classes, whose entries
 * gain a handle or a superclass list only when a question needs one. A failed check leaves through
 * the exception that Fail throws, which cvVerify catches before it releases the handles.
 */
#include "libjava/kernel/vm/verify/verifier.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verifier_state.h"

namespace {

// Class-file access flags, as methods and fields carry them in the verifier's view.
constexpr uint16_t Flag(CvMethodAccess bit) {
    return static_cast<uint16_t>(bit);
}

// Ids are 16 bits and 0 is never one.
constexpr size_t kMaxClassIds = 65535;

void CheckAccessBits(CvVerifierContext& v, uint16_t access) {
    if ((access & Flag(CvMethodAccess::Public)) &&
        (access & (Flag(CvMethodAccess::Private) | Flag(CvMethodAccess::Protected))))
        Fail(v, "Inconsistent access bits.");
}

void VerifyMethod(CvVerifierContext& v, int index) {
    CvVerifierMethod& method = v.cls.methods[index];
    // Set before the early return and before the checks, so that a throw leaves this index for the
    // caller. As methods run from last to first, the maps built so far belong to this index and
    // those above it.
    v.env.methodIndex = index;
    if (method.access & (Flag(CvMethodAccess::Native) | Flag(CvMethodAccess::Abstract)))
        return;
    v.methodIndex = index;
    v.method = &method;
    v.code.assign(method.code.begin(), method.code.end());
    CheckAccessBits(v, method.access);
    DecodeMethod(v);
    RunDataflow(v);
    // A map that can't be built doesn't fail the verification. With methods 5 to 0 and a failure
    // at 3, methods 5 and 4 keep their maps, while 2 to 0 are still verified but get none, because
    // refMapFailure is no longer negative.
    if (v.env.refMapFailure < 0 && cvBuildRefMaps(v) != 0)
        v.env.refMapFailure = index;
    // Only the kind of each constant is checked; the exception class is not looked up. A failure
    // here comes after the map was built, so the current method's map is among those to free.
    for (uint16_t exception : method.checkedExceptions)
        Constant(v, exception, {CvVerifierConstantKind::Class});
    v.methodIndex = -1;
    v.method = nullptr;
}

void SetUpClass(CvVerifierContext& v) {
    v.classes.emplace_back();  // id 0 names nothing
    v.objectType = ClassType(v, "java/lang/Object");
    v.stringType = ClassType(v, "java/lang/String");
    v.throwableType = ClassType(v, "java/lang/Throwable");
    v.cloneableType = ClassType(v, "java/lang/Cloneable");
    v.serializableType = ClassType(v, "java/io/Serializable");
    v.thisType = ClassType(v, v.cls.name);
    // The class under verification brings its own handle and counts as looked up, so HandleOf
    // answers for it without asking the class source.
    v.classes[ExtraOf(v.thisType)].handle = v.callbacks.acquireLong(v.cls.handle);
    v.classes[ExtraOf(v.thisType)].looked = true;

    // The superclass chain, through the callbacks, as the class is already linked to it.
    v.superType = kNull;
    CvClass* super = v.callbacks.superclass(v.cls.handle);
    bool first = true;
    while (super) {
        // ClassId copies the name into its table, so the type outlives the short handle released
        // below.
        const VType type = ClassType(v, v.callbacks.name(super));
        if (first)
            v.superType = type;
        first = false;
        v.superclassTypes.push_back(type);
        // The next superclass is read while this handle is still held; releasing first would ask a
        // handle already given back.
        CvClass* next = v.callbacks.superclass(super);
        v.callbacks.releaseShort(super);
        super = next;
    }
}

void ReleaseClasses(CvVerifierContext& v) {
    // Names that were never looked up, or not found, have a null handle and nothing to release.
    for (ClassEntry& entry : v.classes)
        if (entry.handle)
            v.callbacks.releaseLong(entry.handle);
    v.classes.clear();
}

}  // namespace

// Writes where the failure happened, then the caller's message, and throws; it never returns, so
// code after a call may rely on the check having passed.
void Fail(CvVerifierContext& v, const char* format, ...) {
    std::span<char> out = v.message;
    // Without room for a terminator the size arithmetic below would wrap, so an empty buffer gets
    // no text.
    if (out.empty())
        throw VerifyFailure{};
    // Nothing here allocates: this also reports that memory ran out.
    size_t used = 0;
    // snprintf answers the length it wanted, not what fitted. With 1024 bytes and a prefix of
    // 1500, `used` stops at 1023, and the message that follows has room for its terminator only.
    auto append = [&](int written) {
        if (written > 0)
            used = std::min(out.size() - 1, used + static_cast<size_t>(written));
    };
    auto length = [](std::string_view text) { return static_cast<int>(text.size()); };
    const std::string_view className = v.cls.name;
    if (v.method) {
        const std::string_view name = v.method->name, descriptor = v.method->descriptor;
        append(std::snprintf(out.data(), out.size(), "(class: %.*s, method: %.*s signature: %.*s) ",
                             length(className), className.data(), length(name), name.data(),
                             length(descriptor), descriptor.data()));
    } else if (v.fieldIndex >= 0) {
        const std::string_view field = v.cls.fields[v.fieldIndex].name;
        append(std::snprintf(out.data(), out.size(), "(class: %.*s, field: %.*s) ",
                             length(className), className.data(), length(field), field.data()));
    } else {
        append(std::snprintf(out.data(), out.size(), "(class: %.*s) ", length(className),
                             className.data()));
    }
    va_list arguments;
    va_start(arguments, format);
    append(std::vsnprintf(out.data() + used, out.size() - used, format, arguments));
    va_end(arguments);
    out[std::min(used, out.size() - 1)] = '\0';
    throw VerifyFailure{};
}

// Gives one id per name, so two types of the same class are equal as plain values. The name is
// only recorded; no class is loaded.
uint16_t ClassId(CvVerifierContext& v, std::string_view name) {
    auto found = v.classIds.find(std::string(name));
    if (found != v.classIds.end())
        return found->second;
    // The count includes the reserved entry 0: at 65535 entries the next id is 65535 and still
    // fits, at 65536 the name is refused before the cast could wrap.
    if (v.classes.size() > kMaxClassIds)
        Fail(v, "Exceeded verifier's limit of 65535 referred classes");
    const auto id = static_cast<uint16_t>(v.classes.size());
    v.classes.push_back({std::string(name)});
    v.classIds.emplace(std::string(name), id);
    return id;
}

VType ClassType(CvVerifierContext& v, std::string_view name) {
    return MakeType(kKindObject, 0, ClassId(v, name));
}

// Parses one field type, answering kBogus when it is malformed. With `rest`, "I)V" gives kInt and
// leaves ")V"; without it, the same text is refused because the whole must be consumed. 'V' is not
// accepted, so callers handle void themselves.
VType ParseFieldType(CvVerifierContext& v, std::string_view text, std::string_view* rest) {
    uint32_t dims = 0;
    size_t at = 0;
    while (at < text.size() && text[at] == '[') {
        if (++dims > kMaxArrayDims)
            Fail(v, "Array with too many dimensions");
        ++at;
    }
    if (at >= text.size())
        return kBogus;
    VType element = kBogus;
    size_t end = at + 1;
    switch (text[at]) {
    case 'Z':
    // Boolean, byte, char and short values are ints in locals and on the stack; only as array
    // elements do they keep their own kind.
    case 'B': element = dims ? MakeType(kKindByte) : kInt; break;
    case 'C': element = dims ? MakeType(kKindChar) : kInt; break;
    case 'S': element = dims ? MakeType(kKindShort) : kInt; break;
    case 'I': element = kInt; break;
    case 'F': element = kFloat; break;
    case 'J': element = MakeType(kKindLong); break;
    case 'D': element = MakeType(kKindDouble); break;
    case 'L': {
        const size_t semicolon = text.find(';', at);
        if (semicolon == std::string_view::npos || semicolon == at + 1)
            return kBogus;
        element = ClassType(v, text.substr(at + 1, semicolon - at - 1));
        end = semicolon + 1;
        break;
    }
    default: return kBogus;
    }
    if (rest)
        *rest = text.substr(end);
    else if (end != text.size())
        return kBogus;
    return WithDims(element, dims);
}

// A Class constant holds either a plain name or, for arrays, a descriptor such as
// "[Ljava/lang/String;"; the first character tells them apart.
VType ClassConstantType(CvVerifierContext& v, std::string_view name) {
    if (!name.empty() && name[0] == '[')
        return ParseFieldType(v, name);
    if (name.empty())
        return kBogus;
    return ClassType(v, name);
}

CvClass* HandleOf(CvVerifierContext& v, uint16_t id) {
    ClassEntry& entry = v.classes[id];
    if (!entry.looked) {
        // Marked before the lookup, so a class that wasn't found is not searched for again; later
        // questions about it fail at once.
        entry.looked = true;
        CvClass* found = v.env.classes->findClass(*v.env.classes, v.cls.handle, entry.name);
        entry.handle = found ? v.callbacks.acquireLong(found) : nullptr;
    }
    if (!entry.handle)
        Fail(v, "Cannot find class %s", entry.name.c_str());
    return entry.handle;
}

bool IsInterfaceId(CvVerifierContext& v, uint16_t id) {
    return v.callbacks.isInterface(HandleOf(v, id));
}

const std::vector<uint16_t>& SuperclassIds(CvVerifierContext& v, uint16_t id) {
    if (!v.classes[id].superclassesKnown) {
        // Collected apart from the entry because ClassId may add to v.classes during the walk; the
        // entry is indexed afresh afterwards. The list runs from the nearest superclass to the
        // root and leaves out the class itself.
        std::vector<uint16_t> ids;
        CvClass* super = v.callbacks.superclass(HandleOf(v, id));
        while (super) {
            ids.push_back(ClassId(v, v.callbacks.name(super)));
            CvClass* next = v.callbacks.superclass(super);
            v.callbacks.releaseShort(super);
            super = next;
        }
        v.classes[id].superclasses = std::move(ids);
        v.classes[id].superclassesKnown = true;
    }
    return v.classes[id].superclasses;
}

namespace {

bool IsClassSubclassOf(CvVerifierContext& v, uint16_t value, uint16_t target) {
    if (value == target)
        return true;
    const std::vector<uint16_t>& supers = SuperclassIds(v, value);
    return std::find(supers.begin(), supers.end(), target) != supers.end();
}

// An array of primitives with n dimensions is, as a reference, an Object with n - 1.
VType AsObjectArray(CvVerifierContext& v, VType array) {
    if (KindOf(array) == kKindObject)
        return array;
    // Callers pass arrays only, so the count can't drop below 0: int[][] becomes Object[], and
    // int[] becomes Object.
    return WithDims(v.objectType, DimsOf(array) - 1);
}

bool IsArrayInterface(CvVerifierContext& v, VType t) {
    return t == v.cloneableType || t == v.serializableType;
}

}  // namespace

// Tests that need only the packed types come first; a class is looked up, and may fail to be
// found, only when they don't decide.
bool IsAssignable(CvVerifierContext& v, VType value, VType target) {
    if (value == target)
        return true;
    if (!IsReference(value) || !IsReference(target))
        return false;
    if (value == kNull || target == v.objectType)
        return true;
    if (target == kNull)
        return false;
    if (DimsOf(value) > 0) {
        if (DimsOf(target) == 0)
            return IsArrayInterface(v, target);
        const VType a = AsObjectArray(v, value);
        const VType b = AsObjectArray(v, target);
        if (KindOf(target) != kKindObject)  // a primitive array accepts only its own type
            return false;
        // The value's elements are themselves arrays at the target's depth, so only what every
        // array is will do: String[][] fits Object[] or Cloneable[], not String[].
        if (DimsOf(a) > DimsOf(b))
            return WithDims(b, 0) == v.objectType || IsArrayInterface(v, WithDims(b, 0));
        if (DimsOf(a) < DimsOf(b) || KindOf(value) != kKindObject)
            return false;
        return IsAssignable(v, WithDims(a, 0), WithDims(b, 0));
    }
    if (DimsOf(target) > 0)
        return false;
    // The verifier lets any object stand for an interface; invokeinterface checks at run time.
    if (IsInterfaceId(v, ExtraOf(target)))
        return true;
    return IsClassSubclassOf(v, ExtraOf(value), ExtraOf(target));
}

// Finds the type that holds where two paths meet; kBogus means that they have nothing usable in
// common.
VType MergeTypes(CvVerifierContext& v, VType a, VType b) {
    if (a == b)
        return a;
    // Uninitialised objects and return addresses merge only with themselves.
    if (!IsReference(a) || !IsReference(b))
        return kBogus;
    if (a == kNull)
        return b;
    if (b == kNull)
        return a;
    if (a == v.objectType || b == v.objectType)
        return v.objectType;
    if (DimsOf(a) > 0 || DimsOf(b) > 0) {
        if (DimsOf(a) == 0 || DimsOf(b) == 0) {
            const VType plain = DimsOf(a) == 0 ? a : b;
            return IsArrayInterface(v, plain) ? plain : v.objectType;
        }
        const VType x = AsObjectArray(v, a);
        const VType y = AsObjectArray(v, b);
        // An int[] has become plain Object here, so the nested call ends at once: int[] with
        // String[] gives Object.
        if (DimsOf(x) == 0 || DimsOf(y) == 0)
            return MergeTypes(v, x, y);
        if (DimsOf(x) != DimsOf(y))
            return WithDims(v.objectType, std::min(DimsOf(x), DimsOf(y)));
        if (x == y)
            return x;
        // At equal depth the elements decide: Integer[] with Long[] gives Number[].
        return WithDims(MergeTypes(v, WithDims(x, 0), WithDims(y, 0)), DimsOf(x));
    }
    const uint16_t idA = ExtraOf(a), idB = ExtraOf(b);
    // Nothing is lost by this, since IsAssignable accepts any object where an interface is wanted.
    if (IsInterfaceId(v, idA) || IsInterfaceId(v, idB))
        return v.objectType;
    if (IsClassSubclassOf(v, idA, idB))
        return b;
    if (IsClassSubclassOf(v, idB, idA))
        return a;
    // The nearest class that both chains hold.
    const std::vector<uint16_t> chainA = SuperclassIds(v, idA);
    const std::vector<uint16_t>& chainB = SuperclassIds(v, idB);
    // chainA starts at the nearest superclass, so the first hit is the most derived common one:
    // for Integer and Long it is Number.
    for (uint16_t candidate : chainA)
        if (std::find(chainB.begin(), chainB.end(), candidate) != chainB.end())
            return MakeType(kKindObject, 0, candidate);
    return v.objectType;
}

const CvVerifierConstant& Constant(CvVerifierContext& v, int index,
                                   std::initializer_list<CvVerifierConstantKind> allowed) {
    if (index <= 0 || static_cast<size_t>(index) >= v.cls.pool.size())
        Fail(v, "Illegal constant pool index");
    const CvVerifierConstant& constant = v.cls.pool[index];
    if (std::find(allowed.begin(), allowed.end(), constant.kind) == allowed.end())
        Fail(v, "Illegal type in constant pool");
    return constant;
}

bool cvVerify(CvVerifierEnv& env, CvVerifierClass& cls, std::span<char> message) {
    CvVerifierContext v{env, cls, message, *env.callbacks};
    // A failure in the class set-up or the fields then names no method, and there are no maps to
    // free.
    env.methodIndex = static_cast<int>(cls.methods.size());
    bool verified = false;
    try {
        SetUpClass(v);
        for (int i = static_cast<int>(cls.fields.size()); --i >= 0;) {
            v.fieldIndex = i;
            CheckAccessBits(v, cls.fields[i].access);
        }
        v.fieldIndex = -1;
        for (int i = static_cast<int>(cls.methods.size()); --i >= 0;)
            VerifyMethod(v, i);
        env.methodIndex = static_cast<int>(cls.methods.size());
        verified = true;
    } catch (const VerifyFailure&) {
    } catch (const std::bad_alloc&) {
        // Memory ran out for the class as a whole, so the message names only the class;
        // env.methodIndex keeps the method. Fail throws again, hence the inner try.
        v.method = nullptr;
        v.fieldIndex = -1;
        try {
            Fail(v, "Out Of Memory");
        } catch (const VerifyFailure&) {
        }
    }
    ReleaseClasses(v);
    return verified;
}

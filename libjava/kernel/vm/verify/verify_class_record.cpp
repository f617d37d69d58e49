/*
 * Runs the verifier over a class record and keeps the reference maps that result.
 * cvVerifyClassRecord builds a RecordView, which turns the packed constant pool, fields and
 * methods into the verifier's own structures, and hands its view to cvVerify with callbacks that
 * answer questions about classes straight from their records. The maps come back in the view's
 * method entries. StoreMaps moves them into the class's methods only once everything has
 * succeeded; the failure paths after cvVerify discard them. cvRefMapOf puts a stored map together
 * again from the method's fields.
 */
#include "libjava/kernel/vm/verify/verify_class_record.h"

#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verifier.h"

namespace {

using Kind = CvVerifierConstantKind;

/// A map's size takes 32 bits; its high half is the method record's reserved word.
constexpr uint32_t kRefMapSizeHighShift = 16;

// Gives an empty string, not null, for index 0, an index past the pool, an entry that is not Utf8
// or a symbol without text, so callers can compare or copy the result unchecked.
const char* TextOf(const CvClass& cls, uint32_t index) {
    if (index == 0 || index >= cls.constantPoolCount || cls.cpTag(index) != CvCpTag::Utf8)
        return "";
    const char* text = cvSymbolText(cls.cpEntry(index));
    return text ? text : "";
}

CvClass* cvVerifyCbSuperclass(CvClass* handle) {
    return cvSuperclassOf(*handle);
}
bool cvVerifyCbSameClass(CvClass* a, CvClass* b) {
    return a == b;
}
// Class records are not heap objects: a handle is the record itself and needs no keeping.
CvClass* cvVerifyCbAcquire(CvClass* handle) {
    return handle;
}
void cvVerifyCbRelease(CvClass*) {}
std::string_view Name(CvClass* handle) {
    return TextOf(*handle, handle->nameIndex);
}
bool IsInterface(CvClass* handle) {
    return handle->isInterface();
}
bool SamePackage(CvClass* a, CvClass* b) {
    // cvSamePackage answers with an error code, where Done means yes; every other code counts as a
    // different package.
    return cvSamePackage(*a, *b) == CvJavaError::Done;
}

// Looks only at members that this class itself declares, matching name and descriptor together.
// The result is -1 when there is none, because 0 is a real answer: a member with no access flags.
int DeclaredMemberAccess(CvClass* handle, std::string_view name, std::string_view descriptor,
                         bool method) {
    const CvClass& cls = *handle;
    if (method) {
        for (uint32_t i = 0; i < cls.methodCount; ++i) {
            const CvMethod& m = cls.methods.get()[i];
            if (name == TextOf(cls, m.nameIndex) && descriptor == TextOf(cls, m.descriptorIndex))
                return m.access.bits & kClassFileMethodAccessMask;
        }
        return -1;
    }
    for (uint32_t i = 0; i < cls.fieldCount; ++i) {
        const CvField& f = cls.fields.get()[i];
        // A field's class-file flags sit above kFieldAccessShift in its flags word, so they are
        // shifted down before the mask applies.
        if (name == TextOf(cls, f.nameIndex) && descriptor == TextOf(cls, f.descriptorIndex))
            return (f.flags >> kFieldAccessShift) & kClassFileFieldAccessMask;
    }
    return -1;
}

/// The view of a class record, with copies of every text that the verifier reads.
struct RecordView {
    // A deque, because the views that Copy returns point into these strings. A growing vector
    // would move them, and a short text stored inside its string object would move too, leaving
    // its view dangling.
    std::deque<std::string> texts;
    std::vector<CvVerifierConstant> pool;
    std::vector<CvVerifierField> fields;
    std::vector<CvVerifierMethod> methods;
    std::deque<std::vector<CvVerifierHandler>> handlers;
    CvVerifierClass view;

    std::string_view Copy(const char* text) { return texts.emplace_back(text); }

    explicit RecordView(CvClass& cls) {
        // Entry 0 stays a default constant; the loop starts at 1. The pool is filled before the
        // view is made, which takes the superclass name from it.
        pool.resize(cls.constantPoolCount);
        for (uint32_t i = 1; i < cls.constantPoolCount; ++i)
            pool[i] = Constant(cls, i);
        for (uint32_t i = 0; i < cls.fieldCount; ++i) {
            const CvField& f = cls.fields.get()[i];
            fields.push_back({Copy(TextOf(cls, f.nameIndex)),
                              static_cast<uint16_t>(f.flags >> kFieldAccessShift)});
        }
        for (uint32_t i = 0; i < cls.methodCount; ++i) {
            CvMethod& m = cls.methods.get()[i];
            CvVerifierMethod& v = methods.emplace_back();
            v.name = Copy(TextOf(cls, m.nameIndex));
            v.descriptor = Copy(TextOf(cls, m.descriptorIndex));
            v.access = static_cast<uint16_t>(m.access.bits);
            v.maxStack = m.maxStack;
            v.maxLocals = m.maxLocals;
            const bool hasCode = !m.has(CvMethodAccess::Native) && !m.has(CvMethodAccess::Abstract);
            // The bytecode is referenced, not copied, so the class record must keep it in place
            // while the view is in use. Native and abstract methods keep an empty code range.
            if (hasCode && m.code)
                v.code = {CvRef<uint8_t>{m.code}.get(), m.codeLength};
            std::vector<CvVerifierHandler>& copied = handlers.emplace_back();
            for (uint32_t h = 0; h < m.handlerCount && m.handlers; ++h) {
                const CvHandler& e = m.handlers.get()[h];
                copied.push_back({e.startPc, e.endPc, e.handlerPc, e.catchType});
            }
            // Set only after the loop, since push_back may reallocate the vector's storage. The
            // outer deque then keeps each method's vector in place as more methods follow.
            v.handlers = copied;
            if (m.checkedExceptions)
                v.checkedExceptions = {m.checkedExceptions.get(), m.checkedExceptionCount};
        }
        const uint16_t super = cls.superclassIndex;
        // Built last: pool, fields and methods must not grow once the view refers to them. For the
        // same reason a RecordView must not be copied or moved. Superclass index 0 means no
        // superclass and gives an empty name.
        view = {&cls,
                Copy(TextOf(cls, cls.nameIndex)),
                super ? pool[super].className : std::string_view{},
                pool,
                fields,
                methods};
    }

    CvVerifierConstant Constant(const CvClass& cls, uint32_t i) {
        const uint32_t entry = cls.cpEntry(i);
        // Class and member entries name their texts by index until they are resolved; a class
        // verified at preparation has resolved none but its superclass and interfaces.
        auto classIndexName = [&](uint32_t classIndex) -> std::string_view {
            if (classIndex == 0 || classIndex >= cls.constantPoolCount)
                return {};
            const uint32_t e = cls.cpEntry(classIndex);
            if (cvCpClassIsUnresolved(e))
                return Copy(TextOf(cls, cvCpHighIndex(e)));
            return ResolvedName(cls, classIndex);
        };
        // A member entry holds its class index in the high half and its NameAndType index in the
        // low half; the NameAndType entry holds the name index high and the descriptor index low.
        // A NameAndType index past the pool is read as entry 0, so both texts come out empty.
        auto member = [&](Kind kind) {
            const uint32_t nat = cvCpLowIndex(entry);
            const uint32_t natEntry = nat < cls.constantPoolCount ? cls.cpEntry(nat) : 0;
            return CvVerifierConstant{kind, classIndexName(cvCpHighIndex(entry)),
                                      Copy(TextOf(cls, cvCpHighIndex(natEntry))),
                                      Copy(TextOf(cls, cvCpLowIndex(natEntry)))};
        };
        switch (cls.cpTag(i)) {
        case CvCpTag::Utf8: return {Kind::Utf8};
        case CvCpTag::Integer: return {Kind::Integer};
        case CvCpTag::Float: return {Kind::Float};
        case CvCpTag::Long: return {Kind::Long};
        case CvCpTag::Double: return {Kind::Double};
        case CvCpTag::String: return {Kind::String};
        case CvCpTag::Class: return {Kind::Class, classIndexName(i)};
        case CvCpTag::Fieldref: return member(Kind::FieldRef);
        case CvCpTag::Methodref: return member(Kind::MethodRef);
        case CvCpTag::InterfaceMethodref: return member(Kind::InterfaceMethodRef);
        case CvCpTag::NameAndType: return {Kind::NameAndType};
        default: return {};
        }
    }

    // A resolved Class entry names a class or array-class record: its name or descriptor.
    std::string_view ResolvedName(const CvClass& cls, uint32_t classIndex) {
        const CvTypeWord type{cls.cpEntry(classIndex)};
        if (const CvClass* target = type.asClass().get())
            return Copy(TextOf(*target, target->nameIndex));
        const CvArrayClass* array = type.asArrayClass().get();
        if (!array)
            return {};
        // Rebuilds the descriptor from the array record: two dimensions of int give "[[I", and two
        // of java/lang/String give "[[Ljava/lang/String;".
        std::string descriptor(array->dimensions, '[');
        if (const CvClass* element = array->element.asClass().get())
            descriptor += "L" + std::string(TextOf(*element, element->nameIndex)) + ";";
        else
            descriptor += cvDescriptorLetterOfType(array->element.code());
        return texts.emplace_back(std::move(descriptor));
    }
};

// Hands each map over to the method with the same index, which holds because RecordView adds one
// entry per method in order. Clearing the entry afterwards leaves the method record as the map's
// only holder.
void StoreMaps(CvClass& cls, RecordView& record) {
    for (uint32_t i = 0; i < cls.methodCount; ++i) {
        CvMethod& m = cls.methods.get()[i];
        CvMethodRefMap& map = record.methods[i].refMap;
        m.refMap = cvRefOf(map.map);
        // The size is held in 32 bits: its high half in the record's reserved word.
        m.refMapSize = static_cast<uint16_t>(map.size);
        // A size of 70000 is stored as 4464 in refMapSize and 1 here; cvRefMapOf joins them as 1 *
        // 65536 + 4464.
        m.reserved = static_cast<uint16_t>(map.size >> kRefMapSizeHighShift);
        m.refMapValue = map.value;
        map = {};
    }
}

}  // namespace

int cvInitVerifierCallbacks(CvVerifierCallbacks& callbacks) {
    // The entries are positional, so their order must follow the members of CvVerifierCallbacks.
    // The acquire and release pair appears twice, as handles of both sorts need no keeping.
    callbacks = {cvVerifyCbSuperclass,
                 cvVerifyCbSameClass,
                 cvVerifyCbAcquire,
                 cvVerifyCbRelease,
                 cvVerifyCbAcquire,
                 cvVerifyCbRelease,
                 Name,
                 IsInterface,
                 SamePackage,
                 DeclaredMemberAccess};
    return 0;
}

CvJavaError cvVerifyClassRecord(CvClass& cls, CvClassSource& classes, std::span<char> message) {
    CvVerifierCallbacks callbacks;
    (void)cvInitVerifierCallbacks(callbacks);
    // The optional lets the view be constructed inside the try block and still live on after it,
    // in one place.
    std::optional<RecordView> view;
    try {
        view.emplace(cls);
    } catch (const std::bad_alloc&) {
        // cvVerify has not run yet, so the caller's buffer is ended here lest it be read with
        // stale text.
        if (!message.empty())
            message[0] = '\0';
        return CvJavaError::OutOfMemoryError;
    }
    RecordView& record = *view;
    CvVerifierEnv env{&callbacks, &classes};
    if (!cvVerify(env, record.view, message)) {
        cvDiscardRefMaps(record.view, 0);
        return CvJavaError::VerifyError;
    }
    // The class passed verification, but a negative refMapFailure is needed as well: otherwise a
    // method lacks its map, and the whole class is refused with none stored.
    if (env.refMapFailure >= 0) {
        cvDiscardRefMaps(record.view, 0);
        return CvJavaError::OutOfMemoryError;
    }
    StoreMaps(cls, record);
    return CvJavaError::Done;
}

CvMethodRefMap cvRefMapOf(const CvMethod& method) {
    // The pointer is lent, as the method record still holds the map. Widening reserved before the
    // shift keeps a high half of 0x8000 or more from overflowing a signed int.
    return {const_cast<uint8_t*>(method.refMap.get()),
            method.refMapSize | (uint32_t{method.reserved} << kRefMapSizeHighShift),
            method.refMapValue};
}

CvRefMapShape cvRefMapShapeOf(const CvMethod& method) {
    return {method.codeLength, method.maxStack, method.maxLocals};
}

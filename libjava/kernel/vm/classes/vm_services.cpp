// The start-up check of the class library's fixed fields and the look-up of its service methods.

#include <cstdarg>
#include <cstdint>
#include <iterator>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/support/vm_messages.h"
#include "libjava/kernel/vm/verify/verifier.h"

namespace {

// Slot 0 is a real slot, which prim_classes must have, so a missing class or field needs a value
// of its own.
constexpr uint32_t kAbsentSlot = 0xFFFFFFFF;

// Empty until cvResolveVmServices has passed every check, and empty again after a run that failed.
CvVmServices gServices;
CvVerifierCallbacks gVerifierCallbacks;
// What the last failed check found, for the image generator's message.
constexpr size_t kFailureBytes = 160;
// Emptied at the start of each run and written by Fail. cvVmServicesFailure hands out this very
// buffer, so a later run changes the text under an earlier pointer.
char gFailure[kFailureBytes];

// Ties a Java field's name to the slot that the C++ side reads it at without a look-up. The class
// library's layout and the slot here must change together.
struct FixedField {
    const char* name;
    uint32_t slot;
};

constexpr FixedField kClassFields[] = {
    {"peer", static_cast<uint32_t>(CvClassObjectField::Peer)},
    {"init", static_cast<uint32_t>(CvClassObjectField::Init)},
    {"byThisThread", static_cast<uint32_t>(CvClassObjectField::ByThisThread)},
};

constexpr FixedField kStringFields[] = {
    {"peer", static_cast<uint32_t>(CvStringField::Peer)},
    {"value", static_cast<uint32_t>(CvStringField::Value)},
    {"length", static_cast<uint32_t>(CvStringField::Length)},
    {"hashCode", static_cast<uint32_t>(CvStringField::HashCode)},
    {"hashCodeValid", static_cast<uint32_t>(CvStringField::HashCodeValid)},
};

// The count travels with the pointer because the field tables differ in length; the tables are
// static and not owned.
struct FixedClass {
    const char* name;
    const FixedField* fields;
    size_t count;
};

// The first static of java/lang/Class, which the built-in loaders fill with the primitive Class
// objects.
constexpr const char* kPrimitiveClassesField = "prim_classes";

// The member pointer says which element of CvVmServices receives the method, so another service
// needs a row in the table and no change to the loop that resolves it.
struct ServiceMethod {
    const char* className;
    const char* name;
    const char* descriptor;
    CvMethod* CvVmServices::*slot;
};

// In the order in which start-up finds them.
constexpr ServiceMethod kServiceMethods[] = {
    {"java/lang/Object", "wait", "()V", &CvVmServices::objectWait},
    {"java/lang/Class", "cvPrepClass", "()V", &CvVmServices::prepClass},
    {"java/lang/Class", "cvInitClass", "()V", &CvVmServices::initClass},
    {"java/lang/Class", "forNameVM", "(Ljava/lang/String;Ljava/lang/ClassLoader;)Ljava/lang/Class;",
     &CvVmServices::forNameVm},
    {"java/lang/Class", "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;",
     &CvVmServices::forName},
    {"java/lang/Class", "cpoolLinkClass", "(II)V", &CvVmServices::linkClass},
    {"java/lang/Class", "cpoolLinkField", "(I)V", &CvVmServices::linkField},
    {"java/lang/Class", "cpoolLinkMethod", "(I)V", &CvVmServices::linkMethod},
    {"java/lang/Class", "checkLoad", "(Ljava/lang/Class;I)V", &CvVmServices::checkLoad},
    {"java/lang/reflect/Field", "forDescVM",
     "(Ljava/lang/String;Ljava/lang/Class;)Ljava/lang/Class;", &CvVmServices::forDescVm},
};

// The peers of the loader and reflection objects: longs whose first word is the record.
constexpr FixedField kLoaderPeer[] = {{"peer", kLoaderObjectPeerSlot}};
constexpr FixedField kReflectionPeer[] = {{"peer", kReflectionPeerSlot}};

constexpr FixedClass kFixedClasses[] = {
    {"java/lang/Class", kClassFields, std::size(kClassFields)},
    {"java/lang/String", kStringFields, std::size(kStringFields)},
};

// Checked after the service methods, so when several things are wrong, a message about
// kFixedClasses or a missing method comes before one about these.
constexpr FixedClass kPeerClasses[] = {
    {"jp/co/ombrel/lang/CLDR", kLoaderPeer, std::size(kLoaderPeer)},
    {"java/lang/reflect/Field", kReflectionPeer, std::size(kReflectionPeer)},
    {"java/lang/reflect/Method", kReflectionPeer, std::size(kReflectionPeer)},
};

// A null class and a missing field give the same answer, so callers may pass the result of a class
// look-up unchecked.
uint32_t SlotOf(const CvClass* cls, const char* field) {
    const CvField* found = cls ? cvFindFieldByName(*cls, field) : nullptr;
    return found ? found->slot : kAbsentSlot;
}

// Answers false so that a check can write its message and fail in one return statement. The
// attribute makes the compiler compare the arguments with the format.
__attribute__((format(printf, 1, 2))) bool Fail(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    (void)cvFormatMessageV(gFailure, sizeof gFailure, format, arguments);
    va_end(arguments);
    return false;
}

// Stops at the first field that differs. A class that is not found fails on its first field, with
// the same message as a field that has moved.
bool HasFixedFields(const CvClassLoader& rom, const FixedClass& fixed) {
    const CvClass* cls = cvFindLoaderClass(rom, fixed.name);
    for (size_t i = 0; i < fixed.count; i++) {
        if (SlotOf(cls, fixed.fields[i].name) != fixed.fields[i].slot)
            return Fail("%s.%s is not at its fixed slot", fixed.name, fixed.fields[i].name);
    }
    return true;
}

// Class objects carry the mirrored class's statics after exactly six words of their own, and
// the primitive Class objects live in Class's first static.
bool ClassObjectHasItsShape(const CvClassLoader& rom) {
    const CvClass* cls = cvFindLoaderClass(rom, "java/lang/Class");
    if (!cls || cls->instanceWords != kClassObjectInstanceWords)
        return Fail("java/lang/Class has not exactly six instance words");
    const CvField* primitives = cvFindFieldByName(*cls, kPrimitiveClassesField);
    // The slot number does not tell a static from an instance field, so the flag is tested as
    // well.
    if (!primitives || !primitives->has(CvFieldFlag::Static) || primitives->slot != 0)
        return Fail("java/lang/Class.%s is not its first static", kPrimitiveClassesField);
    return true;
}

}  // namespace

uint32_t cvRomImageVersion() {
    return kRomImageVersion;
}

// One more than the header's count when an image is placed: a header count of 10 answers 11, and 0
// means that there is no image.
uint32_t cvRomSymbolCount() {
    const CvRomImageHeader* image = cvPlacedRomImage();
    return image ? image->symbolCount + 1 : 0;
}

// Ordinary and array classes are counted together; 0 when no image is placed.
uint32_t cvRomClassSlots() {
    const CvRomImageHeader* image = cvPlacedRomImage();
    return image ? image->classCount + image->arrayClassCount : 0;
}

const CvVmServices& cvVmServices() {
    return gServices;
}

const CvVerifierCallbacks& cvVmVerifierCallbacks() {
    return gVerifierCallbacks;
}

const char* cvVmServicesFailure() {
    return gFailure;
}

// Runs the checks in a fixed order and stops at the first failure: fixed fields, shape of Class,
// service methods, peer fields, verifier callbacks.
CvJavaError cvResolveVmServices() {
    // Cleared before the first check, so that a failing run cannot leave the services of an
    // earlier one in place.
    gServices = {};
    gFailure[0] = 0;
    const CvClassLoader* rom = cvRomLoader();
    if (!rom || !rom->classes) {
        (void)Fail("the library's loader holds no classes");
        return CvJavaError::ClassFormatError;
    }
    for (const FixedClass& fixed : kFixedClasses) {
        if (!HasFixedFields(*rom, fixed))
            return CvJavaError::ClassFormatError;
    }
    if (!ClassObjectHasItsShape(*rom))
        return CvJavaError::ClassFormatError;
    // Methods are gathered in a local copy, because a later row or check may still fail; gServices
    // must not be seen half filled.
    CvVmServices found{};
    for (const ServiceMethod& service : kServiceMethods) {
        const CvClass* cls = cvFindLoaderClass(*rom, service.className);
        CvMethod* method = cls ? cvFindMethod(*cls, service.name, service.descriptor) : nullptr;
        if (!method) {
            (void)Fail("%s lacks the method %s%s", service.className, service.name,
                       service.descriptor);
            return CvJavaError::ClassFormatError;
        }
        // Writes to the element of `found` that this row's member pointer names.
        found.*service.slot = method;
    }
    for (const FixedClass& fixed : kPeerClasses) {
        if (!HasFixedFields(*rom, fixed))
            return CvJavaError::ClassFormatError;
    }
    if (cvInitVerifierCallbacks(gVerifierCallbacks) != 0)
        return CvJavaError::ClassFormatError;
    // Published only here, once nothing can fail any more.
    gServices = found;
    return CvJavaError::Done;
}

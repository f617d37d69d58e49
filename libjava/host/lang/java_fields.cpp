/*
 * Resolves fields by name and descriptor to a slot and then to a word in the object, and reads a
 * method's texts through its declaring class; no results are kept here between calls.
 */
#include "libjava/host/lang/java_fields.h"

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/heap/objects.h"

int32_t cvObjectFieldSlot(CvObject& object, const char* name, const char* descriptor) {
    return cvFieldSlot(object.classOrElement.asClass().get(), name, descriptor);
}

uint32_t* cvObjectField(CvObject& object, const char* name, const char* descriptor) {
    const int32_t slot = cvObjectFieldSlot(object, name, descriptor);
    // Tested while still signed: -1 cast to uint32_t would be 4294967295, a word index far outside
    // the object.
    return slot < 0 ? nullptr : &cvObjectWord(object, static_cast<uint32_t>(slot));
}

CvClass* cvLibraryClass(const char* name) {
    return cvFindClassByName(*cvRomLoader(), name);
}

const char* cvMethodName(const CvMethod& method) {
    // The index has meaning only in the declaring class's own pool.
    return cvSymbolText(method.declaringClass->cpEntry(method.nameIndex));
}

const char* cvMethodDescriptor(const CvMethod& method) {
    return cvSymbolText(method.declaringClass->cpEntry(method.descriptorIndex));
}

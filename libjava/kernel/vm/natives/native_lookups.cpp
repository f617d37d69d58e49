// Look-ups that natives make directly, without a request.

#include <string_view>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/jni_refs.h"

int32_t cvFieldSlot(CvClass* cls, const char* name, const char* descriptor) {
    for (; cls; cls = cls->superclass.get()) {
        if (const CvField* field = cvFindFieldByBytes(*cls, name, descriptor))
            return static_cast<int32_t>(field->slot);
    }
    return -1;
}

CvClassLoader* cvCallerClassLoader(CvFrame* frame) {
    CvFrame* first = frame;
    for (; frame; frame = frame->common.caller) {
        const CvMethod& method = *frame->common.method;
        if (method.has(CvMethodAccess::Static))
            continue;
        // A JNI native holds its receiver through a local reference.
        CvRef<CvObject> held{*frame->common.locals};
        if (frame->common.localTags && *frame->common.localTags == CvSlotTag::JniLocalReference)
            held = cvJniRefObject(CvJniRef{held.offset});
        CvObject* receiver = held.get();
        if (!receiver)
            continue;
        CvTypeWord type = receiver->classOrElement;
        if (receiver->kind() == CvBlockKind::Array) {
            // An array's word holds its element type: a primitive one belongs to the ROM loader.
            return type.isPrimitive() ? cvRomLoader() : cvHomeLoaderOf(type);
        }
        return CvRef<CvClass>{type.word}.get()->loader.get();
    }
    return first ? first->common.method->declaringClass.get()->loader.get() : nullptr;
}

// What a loader has returned is in its loaded table.
CvClass* cvFindLoaderClassBySymbol(CvClassLoader* loader, CvSymbolId name) {
    CvObject* table = loader ? loader->loadedTable.get() : nullptr;
    for (int32_t i = 0; table && i < loader->loadedCount; i++) {
        CvObject* entry = cvObjectAt(table->data()[i]);
        CvClassHead* head = entry ? cvClassOfClassObject(*entry).head().get() : nullptr;
        if (head && head->form == CvClassForm::Class &&
            reinterpret_cast<CvClass*>(head)->nameSymbol() == name)
            return reinterpret_cast<CvClass*>(head);
    }
    return nullptr;
}

CvArrayClass* cvFindLoaderArrayClass(CvClassLoader* loader, CvTypeWord element,
                                     uint32_t dimensions) {
    CvObject* table = loader ? loader->loadedTable.get() : nullptr;
    for (int32_t i = 0; table && i < loader->loadedCount; i++) {
        CvObject* entry = cvObjectAt(table->data()[i]);
        CvClassHead* head = entry ? cvClassOfClassObject(*entry).head().get() : nullptr;
        if (!head || head->form != CvClassForm::ArrayClass)
            continue;
        auto* arrayClass = reinterpret_cast<CvArrayClass*>(head);
        if (arrayClass->element.word == element.word && arrayClass->dimensions == dimensions)
            return arrayClass;
    }
    return nullptr;
}

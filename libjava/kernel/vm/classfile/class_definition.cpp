#include "libjava/kernel/vm/classfile/class_definition.h"

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classfile/class_parser.h"
#include "libjava/kernel/vm/classfile/class_reader.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/gc/class_marking.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/link/class_layout.h"
#include "libjava/kernel/vm/link/definition_checks.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

/// Raised for a range outside the array; the virtual machine raises it nowhere else.
constexpr const char* kIndexOutOfBounds = "java/lang/IndexOutOfBoundsException";

CvVmException ParseException(CvJavaError error) {
    switch (error) {
    case CvJavaError::OutOfMemoryError: return CvVmException::OutOfMemoryError;
    case CvJavaError::VerifyError: return CvVmException::VerifyError;
    case CvJavaError::NoClassDefFoundError: return CvVmException::NoClassDefFoundError;
    default: return CvVmException::ClassFormatError;
    }
}

CvObject* Fail(CvThread& thread, CvVmException exception) {
    cvRaise(thread, exception);
    return nullptr;
}

bool RangeInside(int32_t offset, int32_t length, int32_t arrayLength) {
    return offset >= 0 && length >= 0 && int64_t{offset} + length <= arrayLength;
}

// The symbol of the name the loader asked for; kNoSymbol when none is given or it cannot be made.
CvSymbolId ExpectedName(const CvDefineClassRequest& request) {
    if (!request.name || !*request.name)
        return kNoSymbol;
    if (const CvSymbolId symbol = cvSymbolOfString(*request.name->get()))
        return symbol;
    // A private copy: the request's slot is already one that the collector scans.
    uint32_t string = request.name->offset;
    return cvInternString(&string);
}

// The native loader record behind a ClassLoader object: its "impl" CLDR's peer.
CvClassLoader* LoaderRecordOf(CvObject* loaderObject) {
    CvClass* loaderClass = cvFindLoaderClass(*cvRomLoader(), "java/lang/ClassLoader");
    const CvField* impl = loaderClass ? cvFindFieldByName(*loaderClass, "impl") : nullptr;
    if (!loaderObject || !impl)
        return nullptr;
    CvObject* handle = cvObjectAt(cvObjectWord(*loaderObject, impl->slot));
    return handle ? cvLoaderOfLoaderObject(*handle) : nullptr;
}

// The parsed record, or null with the exception pending.
CvClass* Parse(CvThread& thread, const CvDefineClassRequest& request, CvSymbolId expectedName) {
    auto* record = cvArenaNew<CvClass>();
    if (!record) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    record->access.set(CvClassAccess::RunTimeRecord);
    CvJavaError parsed;
    if (request.bytes) {
        CvRef<CvObject> array = *request.bytes;
        CvClassReader reader = cvByteArrayReader(&array, static_cast<uint32_t>(request.offset),
                                                 static_cast<uint32_t>(request.length));
        parsed = cvParseClassFile(*record, reader, expectedName);
    } else {
        parsed = cvParseClassBuffer(*record, request.buffer, request.bufferLength, expectedName);
    }
    if (parsed != CvJavaError::Done) {
        cvRaise(thread, ParseException(parsed));
        return nullptr;
    }
    return record;
}

// The Class object with its monitor, or null; a Class object without its monitor is taken out
// of the loader's table again, so that no table element names a freed record.
CvObject* MakeClassObject(CvClass& record) {
    const CvTypeWord word = CvTypeWord::of(cvRefOf(&record));
    CvRef<CvObject> object{cvReferenceOf(cvClassObject(word, true))};
    if (!object)
        return nullptr;
    cvObjectWord(*object.get(), static_cast<uint32_t>(CvClassObjectField::Peer)) = word.word;
    if (cvGetMonitor(&object))
        return object.get();
    CvClassLoader& loader = *record.loader.get();
    cvObjectWord(*loader.classTable.get(), static_cast<uint32_t>(record.classSlot)) = 0;
    record.classSlot = -1;
    return nullptr;
}

}  // namespace

CvObject* cvDefineClassFromBytes(CvThread& thread, const CvDefineClassRequest& request) {
    if (request.bytes) {
        CvObject* array = request.bytes->get();
        if (!array)
            return Fail(thread, CvVmException::NullPointerException);
        if (!RangeInside(request.offset, request.length, array->lengthOrLink)) {
            thread.pendingException = {};
            thread.pendingExceptionClass =
                cvRefOf(cvFindLoaderClass(*cvRomLoader(), kIndexOutOfBounds));
            return nullptr;
        }
    }
    CvClassLoader* loader = LoaderRecordOf(request.loader->get());
    if (!loader)
        return Fail(thread, CvVmException::NullPointerException);
    CvClass* record = Parse(thread, request, ExpectedName(request));
    if (!record)
        return nullptr;
    record->loader = cvRefOf(loader);
    if (cvCheckNewDefinition(*loader, record->nameSymbol()) != CvJavaError::Done) {
        cvFreeClassData(record, false);
        return Fail(thread, CvVmException::LinkageError);
    }
    // A class's own entry names the class from the start.
    record->cpEntries.get()[record->thisClassIndex] = cvRefOf(record).offset;
    CvObject* classObject =
        cvLayoutStatics(*record) == CvJavaError::Done ? MakeClassObject(*record) : nullptr;
    if (!classObject) {
        cvFreeClassData(record, false);
        return Fail(thread, CvVmException::OutOfMemoryError);
    }
    cvObjectWord(*classObject, static_cast<uint32_t>(CvClassObjectField::Init)) =
        static_cast<uint32_t>(CvClassInitState::BeingDefined);
    cvObjectWord(*classObject, static_cast<uint32_t>(CvClassObjectField::Loader)) =
        request.loader->offset;
    (void)cvMonitorEnter(thread, *classObject);
    // A collection while the Class object was made may have marked the class, which was in no
    // chain yet for the sweep to clear: the next collection would pass over what it keeps.
    cvGcClearMemberMarks(*record);
    cvPushLoaderClass(*loader, *record);
    return classObject;
}

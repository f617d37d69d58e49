#include "libjava/kernel/vm/link/direct_loader.h"

#include <algorithm>
#include <array>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classfile/class_format_check.h"
#include "libjava/kernel/vm/classfile/class_parser.h"
#include "libjava/kernel/vm/link/class_layout.h"
#include "libjava/kernel/vm/link/class_preparation.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/verify/verifier.h"

namespace {

using Entry = CvDirectLoader::Entry;

/// What a look-up in one loader came to: a class, nothing of that name (the next place may be
/// tried, as after ClassNotFoundException), or a failure that ends the look-up.
enum class Lookup { Found, Missing, Failed };

void Record(CvDirectLoader& loader, CvJavaError error, std::string message) {
    loader.failure = {error, std::move(message)};
    loader.failures++;
}

/// Takes over the failure that another loader of the chain recorded.
void Adopt(CvDirectLoader& loader, const CvDirectLoader& from) {
    if (&loader != &from)
        Record(loader, from.failure.error, from.failure.message);
}

std::string NameOf(const CvClass& cls) {
    return std::string{cvClassNameText(cls)};
}

Entry* EntryOf(CvDirectLoader& loader, const CvClass& cls) {
    auto found = loader.classes.find(&cls);
    return found == loader.classes.end() ? nullptr : &found->second;
}

/// Every direct loader that is set up, so that a class of any of them is found as its own
/// loader sees names, as forNameVM is handed the loader of the class that asks.
std::vector<CvDirectLoader*> gLoaders;

/// The direct loader that defined `cls`; null for a class of none (an image class).
CvDirectLoader* OwnerOf(CvDirectLoader&, const CvClass& cls) {
    for (CvDirectLoader* l : gLoaders) {
        if (cls.loader.get() == l->record)
            return l;
    }
    return nullptr;
}

/// The message of a class file that did not parse: what the format checker found.
std::string FormatMessage(std::span<const uint8_t> bytes, CvSymbolId expectedName) {
    std::array<char, kFormatMessageBytes> message{};
    const char* expected = expectedName == kNoSymbol ? nullptr : cvSymbolText(expectedName);
    if (cvCheckClassFormat(expected, bytes, message) == CvFormatResult::Ok)
        return {};
    return message.data();
}

Lookup Find(CvDirectLoader& loader, std::string_view name, CvClass*& out);

/// A class of this loader's chain that is already there.
Lookup Known(CvDirectLoader& loader, CvClass& cls, CvClass*& out) {
    CvDirectLoader* owner = OwnerOf(loader, cls);
    Entry* entry = owner ? EntryOf(*owner, cls) : nullptr;
    // A class that no direct loader made is the image's, laid out and prepared.
    if (entry && entry->state == CvDirectState::Failed) {
        Record(loader, CvJavaError::NoClassDefFoundError, NameOf(cls));
        return Lookup::Failed;
    }
    if (entry && entry->state == CvDirectState::Defined &&
        cvDirectLink(*owner, cls) != CvJavaError::Done) {
        Adopt(loader, *owner);
        return Lookup::Failed;
    }
    out = &cls;
    return Lookup::Found;
}

/// Reads, defines and links the class file of `name`.
Lookup Load(CvDirectLoader& loader, std::string_view name, CvClass*& out) {
    std::vector<uint8_t> bytes;
    if (!loader.bytes || !loader.bytes->find(*loader.bytes, name, bytes))
        return Lookup::Missing;
    const CvSymbolId expected = cvMakeSymbol(name);
    if (expected == kNoSymbol)
        return Lookup::Missing;
    CvClass* defined = nullptr;
    const CvJavaError status = cvDirectDefine(loader, bytes, expected, defined);
    cvReleaseSymbol(expected, 1);
    if (status != CvJavaError::Done || cvDirectLink(loader, *defined) != CvJavaError::Done)
        return Lookup::Failed;
    out = defined;
    return Lookup::Found;
}

Lookup Find(CvDirectLoader& loader, std::string_view name, CvClass*& out) {
    out = nullptr;
    if (loader.parent) {
        const Lookup inParent = Find(*loader.parent, name, out);
        if (inParent == Lookup::Failed)
            Adopt(loader, *loader.parent);
        if (inParent != Lookup::Missing)
            return inParent;
    }
    const std::string text{name};
    if (CvClass* own = cvFindLoaderClass(*loader.record, text.c_str()))
        return Known(loader, *own, out);
    return Load(loader, name, out);
}

CvClass* FindForClass(CvClassSource& source, CvClass* from, std::string_view name) {
    auto& self = static_cast<CvDirectLoader&>(source);
    CvDirectLoader* owner = from ? OwnerOf(self, *from) : nullptr;
    CvDirectLoader& asker = owner ? *owner : self;
    CvClass* found = cvDirectFind(asker, name);
    if (!found)
        Adopt(self, asker);
    return found;
}

/// Fails a class for good with the error of the step that failed, unless a class that it named
/// failed inside that step: then that class's error is its error too.
CvJavaError FailDefinition(CvDirectLoader& loader, CvClass& cls, CvJavaError status,
                           uint32_t failuresBefore) {
    const bool nested =
        status == CvJavaError::NoClassDefFoundError && loader.failures != failuresBefore;
    if (!nested)
        Record(loader, status, NameOf(cls));
    Entry& entry = *EntryOf(loader, cls);
    entry.state = CvDirectState::Failed;
    entry.failure = loader.failure;
    return loader.failure.error;
}

CvJavaError PrepareSupertypes(CvDirectLoader& loader, CvClass& cls) {
    if (CvClass* super = cvSuperclassOf(cls)) {
        if (CvJavaError status = cvDirectPrepare(loader, *super); status != CvJavaError::Done)
            return status;
    }
    for (uint32_t i = 0; i < cls.interfaceCount; i++) {
        CvClass* iface = cvInterfaceOf(cls, i);
        if (!iface)
            continue;
        if (CvJavaError status = cvDirectPrepare(loader, *iface); status != CvJavaError::Done)
            return status;
    }
    return CvJavaError::Done;
}

/// True for a block that the arena handed out, as opposed to a record of the placed image.
bool IsRunTimeBlock(const void* record) {
    return cvRefOf(static_cast<const uint8_t*>(record)).offset >= kArenaBlocksOffset;
}

/// The preparation steps of the class itself, its supertypes being prepared. Kept apart from
/// the recursion over supertypes, which should not carry the message buffer in every frame.
CvJavaError PrepareOwnRecord(CvDirectLoader& loader, CvClass& cls) {
    const uint32_t failuresBefore = loader.failures;
    std::array<char, kVerifierMessageBytes> message{};
    const CvJavaError status = cvPrepareClassRecord(loader, cls, message);
    const bool nested =
        status == CvJavaError::NoClassDefFoundError && loader.failures != failuresBefore;
    if (status != CvJavaError::Done && !nested)
        Record(loader, status, message[0] ? std::string{message.data()} : NameOf(cls));
    return status;
}

/// The loader of the chain that made `cls` when it is not `loader`, which then links and prepares
/// it there.
CvDirectLoader* OtherOwner(CvDirectLoader& loader, CvClass& cls) {
    CvDirectLoader* owner = OwnerOf(loader, cls);
    return owner != &loader ? owner : nullptr;
}

/// What `owner` did for `loader`, whose failure `loader` takes over.
CvJavaError InOwner(CvDirectLoader& loader, const CvDirectLoader& owner, CvJavaError status) {
    if (status != CvJavaError::Done)
        Adopt(loader, owner);
    return status;
}

}  // namespace

void cvInitDirectLoader(CvDirectLoader& loader, CvClassLoader& record, CvDirectLoader* parent,
                        CvClassBytes* bytes, CvRootClass root) {
    std::erase(gLoaders, &loader);
    gLoaders.push_back(&loader);
    loader.findClass = &FindForClass;
    loader.record = &record;
    loader.parent = parent;
    loader.bytes = bytes;
    loader.root = root;
    loader.classes.clear();
    loader.failure = {};
    loader.failures = 0;
    loader.depth = 0;
}

void cvFreeDirectLoader(CvDirectLoader& loader) {
    CvClassLoader& record = *loader.record;
    cvForgetClassIndex(record);
    for (CvClass* cls = record.classes.get(); cls;) {
        CvClass* next = cls->next.get();
        if (cls->has(CvClassAccess::RunTimeRecord))
            cvFreeClassData(cls, false);
        cls = next;
    }
    // The image's array classes end the chain; those before them were made at run time.
    for (CvArrayClass* array = record.arrayClasses.get(); array && IsRunTimeBlock(array);) {
        CvArrayClass* next = array->next.get();
        cvArenaFree(array);
        array = next;
    }
    record.classes = {};
    record.arrayClasses = {};
    loader.classes.clear();
    std::erase(gLoaders, &loader);
}

CvJavaError cvDirectDefine(CvDirectLoader& loader, std::span<const uint8_t> bytes,
                           CvSymbolId expectedName, CvClass*& defined) {
    defined = nullptr;
    if (bytes.size() > UINT32_MAX) {
        Record(loader, CvJavaError::ClassFormatError, "class file too large");
        return CvJavaError::ClassFormatError;
    }
    auto* cls = cvArenaNew<CvClass>();
    if (!cls) {
        Record(loader, CvJavaError::OutOfMemoryError, {});
        return CvJavaError::OutOfMemoryError;
    }
    cls->access.set(CvClassAccess::RunTimeRecord);
    const CvJavaError parsed =
        cvParseClassBuffer(*cls, bytes.data(), static_cast<uint32_t>(bytes.size()), expectedName);
    if (parsed != CvJavaError::Done) {
        Record(loader, parsed, FormatMessage(bytes, expectedName));
        return parsed;
    }
    cls->loader = cvRefOf(loader.record);
    if (cvCheckNewDefinition(*loader.record, cls->nameSymbol()) != CvJavaError::Done) {
        Record(loader, CvJavaError::LinkageError,
               "duplicate class definition for name: " + NameOf(*cls));
        cvFreeClassData(cls, false);
        return CvJavaError::LinkageError;
    }
    // A class's own entry names the class from the start.
    cls->cpEntries.get()[cls->thisClassIndex] = cvRefOf(cls).offset;
    if (cvLayoutStatics(*cls) != CvJavaError::Done) {
        Record(loader, CvJavaError::OutOfMemoryError, NameOf(*cls));
        cvFreeClassData(cls, false);
        return CvJavaError::OutOfMemoryError;
    }
    cvPushLoaderClass(*loader.record, *cls);
    loader.classes[cls] = {CvDirectState::Defined, {}};
    defined = cls;
    return CvJavaError::Done;
}

CvJavaError cvDirectLink(CvDirectLoader& loader, CvClass& cls) {
    if (CvDirectLoader* owner = OtherOwner(loader, cls))
        return InOwner(loader, *owner, cvDirectLink(*owner, cls));
    Entry* entry = EntryOf(loader, cls);
    if (!entry)
        return CvJavaError::Done;
    switch (entry->state) {
    case CvDirectState::Defined: break;
    case CvDirectState::Linking:
        Record(loader, CvJavaError::ClassCircularityError, NameOf(cls));
        return CvJavaError::ClassCircularityError;
    case CvDirectState::Failed:
        Record(loader, entry->failure.error, entry->failure.message);
        return entry->failure.error;
    default: return CvJavaError::Done;
    }
    const uint32_t failuresBefore = loader.failures;
    if (loader.depth >= kMaxDirectDefinitionDepth)
        return FailDefinition(loader, cls, CvJavaError::StackOverflowError, failuresBefore);
    entry->state = CvDirectState::Linking;
    loader.depth++;
    const CvJavaError status = cvLinkDefinedClass(cls, loader, loader.root);
    loader.depth--;
    if (status != CvJavaError::Done)
        return FailDefinition(loader, cls, status, failuresBefore);
    EntryOf(loader, cls)->state = CvDirectState::Linked;
    return CvJavaError::Done;
}

CvJavaError cvDirectPrepare(CvDirectLoader& loader, CvClass& cls) {
    if (CvDirectLoader* owner = OtherOwner(loader, cls))
        return InOwner(loader, *owner, cvDirectPrepare(*owner, cls));
    Entry* entry = EntryOf(loader, cls);
    if (!entry)
        return CvJavaError::Done;
    if (entry->state == CvDirectState::Failed) {
        Record(loader, CvJavaError::NoClassDefFoundError, NameOf(cls));
        return CvJavaError::NoClassDefFoundError;
    }
    if (CvJavaError status = cvDirectLink(loader, cls); status != CvJavaError::Done)
        return status;
    if (entry->state != CvDirectState::Linked)
        return CvJavaError::Done;
    if (loader.depth >= kMaxDirectDefinitionDepth) {
        Record(loader, CvJavaError::StackOverflowError, NameOf(cls));
        return CvJavaError::StackOverflowError;
    }
    entry->state = CvDirectState::Preparing;
    loader.depth++;
    CvJavaError status = PrepareSupertypes(loader, cls);
    loader.depth--;
    if (status == CvJavaError::Done)
        status = PrepareOwnRecord(loader, cls);
    // A failed preparation may be tried again.
    entry->state = status == CvJavaError::Done ? CvDirectState::Prepared : CvDirectState::Linked;
    return status == CvJavaError::Done ? status : loader.failure.error;
}

CvClass* cvDirectFind(CvDirectLoader& loader, std::string_view name) {
    CvClass* found = nullptr;
    if (Find(loader, name, found) == Lookup::Missing)
        Record(loader, CvJavaError::NoClassDefFoundError, std::string{name});
    return found;
}

CvDirectState cvDirectStateOf(const CvDirectLoader& loader, const CvClass& cls) {
    for (const CvDirectLoader* l = &loader; l; l = l->parent) {
        auto found = l->classes.find(&cls);
        if (found != l->classes.end())
            return found->second.state;
    }
    return CvDirectState::Failed;
}

/*
 * Resolves the class, field and method entries of a class's constant pool and writes the results
 * back into the pool. The find functions look a member up without storing it and need its Class
 * entry to be resolved already; the link functions resolve that class through the class source,
 * run the find step, compare what both loaders see, and only then store. An entry's tag tells how
 * to read its word: as a pair of pool indexes or failure mark while it is a reference, as a record
 * offset once it is resolved. A missing or inaccessible member leaves a failure mark that later
 * calls turn into the same error.
 */
#include "libjava/kernel/vm/link/member_resolution.h"

#include <string>
#include <string_view>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/link/class_texts.h"

namespace {

/// How far a search over superinterfaces may still go.
struct InterfaceWalk {
    int depth = 0;
    uint32_t visits = 0;

    // Visits are counted over the whole search, while depth follows the current path only. An
    // interface that is refused here is skipped as if it lacked the field, so reaching a limit
    // raises no error of its own.
    bool enter() { return depth < kMaxInterfaceDepth && ++visits <= kMaxInterfaceVisits; }
};

/// The name and descriptor symbols of member reference `index`.
struct MemberKey {
    CvSymbolId name = kNoSymbol;
    CvSymbolId descriptor = kNoSymbol;
};

// Takes the entry's word, not its pool index. The word's low index leads to a NameAndType entry,
// whose own word holds the name in its high index and the descriptor in its low one. A bad index
// gives a key of two kNoSymbol values.
MemberKey KeyOf(const CvClass& cls, uint32_t entry) {
    const uint16_t nameAndType = cvCpLowIndex(entry);
    if (nameAndType == 0 || nameAndType >= cls.constantPoolCount ||
        cls.cpTag(nameAndType) != CvCpTag::NameAndType)
        return {};
    const uint32_t pair = cls.cpEntry(nameAndType);
    return {cvPoolSymbol(cls, cvCpHighIndex(pair)), cvPoolSymbol(cls, cvCpLowIndex(pair))};
}

// The range test comes before the tag is read, so callers may pass an index straight from a pool
// word. Index 0 is refused because it names no constant.
bool IsTag(const CvClass& cls, uint32_t index, CvCpTag tag) {
    return index > 0 && index < cls.constantPoolCount && cls.cpTag(index) == tag;
}

// Replaces the class and name-and-type indexes but leaves the tag, so the entry still looks like a
// reference. Its word must therefore go through EarlierFailure before anything splits it into
// indexes.
void MarkEntry(CvClass& cls, uint32_t index, uint32_t failure) {
    cls.cpEntries.get()[index] = failure;
}

/// The error that an entry marked by an earlier failure raises again.
CvJavaError EarlierFailure(uint32_t entry, CvJavaError notFound) {
    if (entry == kCpEntryNotFound)
        return notFound;
    if (entry == kCpEntryNotAccessible)
        return CvJavaError::IllegalAccessError;
    // Done means only that no failure is marked here, not that the entry is resolved.
    return CvJavaError::Done;
}

/// The class that member reference `entry` names, from its resolved Class entry; null with the
/// error to raise when that entry failed, names an array class or is not resolved yet.
CvClass* ReferencedClass(const CvClass& from, uint32_t entry, CvJavaError& error) {
    const uint16_t classIndex = cvCpHighIndex(entry);
    // Set in advance for the early returns below; it is cleared only once there is a class to
    // return.
    error = CvJavaError::NoClassDefFoundError;
    if (!IsTag(from, classIndex, CvCpTag::Class))
        return nullptr;
    const uint32_t classEntry = from.cpEntry(classIndex);
    if (!cvCpEntryIsRecord(classEntry))
        return nullptr;
    CvClass* referenced = CvTypeWord{classEntry}.asClass().get();
    if (referenced)
        error = CvJavaError::Done;
    return referenced;
}

// Searches depth first in declaration order: each interface itself, then its superinterfaces,
// before the next one. No interface is remembered as seen, so one reached by two paths is searched
// and counted twice, and the visit limit is what bounds such repeats.
CvField* FieldInInterfaces(const CvClass& cls, const MemberKey& key, InterfaceWalk& walk) {
    for (uint32_t i = 0; i < cls.interfaceCount; i++) {
        const CvClass* iface = cvInterfaceOf(cls, i);
        if (!iface || !walk.enter())
            continue;
        CvField* field = cvFindFieldByIdInChain(*iface, key.name, key.descriptor, false);
        walk.depth++;
        if (!field)
            field = FieldInInterfaces(*iface, key, walk);
        walk.depth--;
        if (field)
            return field;
    }
    return nullptr;
}

// Members that a class inherits from its interfaces are found after its whole superclass chain:
// class files of version 46 name interface constants through the implementing class, and ecj
// calls an interface method through an abstract class that only declares the interface.

CvField* FindField(const CvClass& cls, const MemberKey& key) {
    if (CvField* field = cvFindFieldByIdInChain(cls, key.name, key.descriptor, true))
        return field;
    // One walk serves the whole superclass chain, so the visit limit holds for the entire look-up
    // and does not start again with each superclass.
    InterfaceWalk walk;
    for (const CvClass* c = &cls; c; c = cvSuperclassOf(*c)) {
        if (CvField* field = FieldInInterfaces(*c, key, walk))
            return field;
    }
    return nullptr;
}

CvMethod* FindClassMethod(const CvClass& cls, const MemberKey& key) {
    if (CvMethod* method = cvFindMethodByIdInChain(cls, key.name, key.descriptor))
        return method;
    // Reached only when no class of the chain has the method. The referenced class's own
    // interfaces are tried before those of its superclasses, and the first match wins.
    for (const CvClass* c = &cls; c; c = cvSuperclassOf(*c)) {
        for (uint32_t i = 0; i < c->interfaceCount; i++) {
            const CvClass* iface = cvInterfaceOf(*c, i);
            if (CvMethod* method =
                    iface ? cvFindMethodByIdDeep(*iface, key.name, key.descriptor) : nullptr)
                return method;
        }
    }
    return nullptr;
}

/// A constructor belongs to its own class: one found above the referenced class is none.
bool IsInheritedConstructor(const CvMethod& method, const CvClass& referenced) {
    // Static initializers are left out, so only instance constructors count. If B extends A and
    // only A has a constructor taking an int, a reference to that constructor through B finds A's,
    // and this test rejects it.
    return method.has(CvMethodAccess::Initializer) && !method.has(CvMethodAccess::Static) &&
           method.declaringClass.get() != &referenced;
}

/// Copies a symbol's text, which may move while classes are found.
std::string TextOf(CvSymbolId symbol) {
    const char* text = cvSymbolText(symbol);
    return text ? std::string{text} : std::string{};
}

/// The array class that an array descriptor names for `from`.
CvJavaError LinkArrayClass(CvClassSource& source, CvClass& from, std::string_view descriptor,
                           CvTypeWord& out) {
    // Counts the leading brackets: "[[Ljava/lang/String;" gives 2 dimensions and the element
    // java/lang/String, while "[I" gives 1 dimension and int.
    uint32_t dimensions = 0;
    while (dimensions < descriptor.size() && descriptor[dimensions] == '[')
        dimensions++;
    std::string_view element = descriptor.substr(dimensions);
    CvTypeWord elementType;
    // More than two characters are needed so that at least one is left for the name between 'L'
    // and ';'.
    if (element.size() > 2 && element.front() == 'L' && element.back() == ';') {
        element = element.substr(1, element.size() - 2);
        CvClass* cls = source.findClass(source, &from, element);
        if (!cls)
            return CvJavaError::NoClassDefFoundError;
        elementType = CvTypeWord::of(cvRefOf(cls));
    } else {
        const CvType code =
            element.size() == 1 ? cvTypeOfDescriptorLetter(element[0]) : CvType::None;
        // Void is refused separately because it has a descriptor letter but no arrays can be made
        // of it.
        if (!cvIsPrimitiveType(static_cast<uint32_t>(code)) || code == CvType::Void)
            return CvJavaError::NoClassDefFoundError;
        elementType = CvTypeWord::of(code);
    }
    // The array class is requested for the loader of the class that asks, not for the loader of
    // the element class.
    CvArrayClass* array = cvGetArrayClass(from.loader.get(), elementType, dimensions);
    if (!array)
        return CvJavaError::OutOfMemoryError;
    out = CvTypeWord::of(cvRefOf(array));
    return CvJavaError::Done;
}

/// Resolves the Class entry of member reference `index` when it is not resolved yet.
CvJavaError LinkMemberClass(CvClassSource& source, CvClass& from, uint32_t index) {
    // The entry must not carry a failure mark, since its high index is read as the index of the
    // Class entry. LinkMemberEntry tests for that before it calls here.
    const uint16_t classIndex = cvCpHighIndex(from.cpEntry(index));
    if (!IsTag(from, classIndex, CvCpTag::Class))
        return CvJavaError::NoClassDefFoundError;
    return cvLinkClassEntry(source, from, classIndex);
}

}  // namespace

// A field found here is returned but not stored: the tag stays Fieldref, so that the caller can
// still read the descriptor and check the loader constraint before the entry is overwritten.
CvJavaError cvFindFieldEntry(CvClass& from, uint32_t index, CvField*& field) {
    field = nullptr;
    if (IsTag(from, index, CvCpTag::ResolvedField)) {
        field = CvRef<CvField>{from.cpEntry(index)}.get();
        return CvJavaError::Done;
    }
    if (!IsTag(from, index, CvCpTag::Fieldref))
        return CvJavaError::IncompatibleClassChangeError;
    const uint32_t entry = from.cpEntry(index);
    if (CvJavaError earlier = EarlierFailure(entry, CvJavaError::NoSuchFieldError);
        earlier != CvJavaError::Done)
        return earlier;
    CvJavaError error;
    CvClass* referenced = ReferencedClass(from, entry, error);
    // No mark is written for an unresolved class, so the same reference can succeed once its Class
    // entry has been resolved.
    if (!referenced)
        return error;
    CvField* found = FindField(*referenced, KeyOf(from, entry));
    if (!found) {
        MarkEntry(from, index, kCpEntryNotFound);
        return CvJavaError::NoSuchFieldError;
    }
    if (cvCheckFieldVisibility(from, *found, referenced, {}) != CvJavaError::Done) {
        MarkEntry(from, index, kCpEntryNotAccessible);
        return CvJavaError::IllegalAccessError;
    }
    field = found;
    return CvJavaError::Done;
}

CvJavaError cvFindMethodEntry(CvClass& from, uint32_t index, CvMethod*& method) {
    method = nullptr;
    if (IsTag(from, index, CvCpTag::ResolvedMethod) ||
        IsTag(from, index, CvCpTag::ResolvedInterfaceMethod)) {
        method = CvRef<CvMethod>{from.cpEntry(index)}.get();
        return CvJavaError::Done;
    }
    const bool interfaceRef = IsTag(from, index, CvCpTag::InterfaceMethodref);
    if (!interfaceRef && !IsTag(from, index, CvCpTag::Methodref))
        return CvJavaError::IncompatibleClassChangeError;
    const uint32_t entry = from.cpEntry(index);
    if (CvJavaError earlier = EarlierFailure(entry, CvJavaError::NoSuchMethodError);
        earlier != CvJavaError::Done)
        return earlier;
    CvJavaError error;
    CvClass* referenced = ReferencedClass(from, entry, error);
    if (!referenced)
        return error;
    // A Methodref must name a class and an InterfaceMethodref an interface. A mismatch is not
    // marked, so each call decides it afresh.
    if (referenced->isInterface() != interfaceRef)
        return CvJavaError::IncompatibleClassChangeError;
    const MemberKey key = KeyOf(from, entry);
    CvMethod* found = interfaceRef ? cvFindMethodByIdDeep(*referenced, key.name, key.descriptor)
                                   : FindClassMethod(*referenced, key);
    // An inherited constructor is marked and reported just like a missing method, so the two
    // cannot be told apart on a later call.
    if (!found || IsInheritedConstructor(*found, *referenced)) {
        MarkEntry(from, index, kCpEntryNotFound);
        return CvJavaError::NoSuchMethodError;
    }
    if (cvCheckMethodVisibility(from, *found, referenced, {}) != CvJavaError::Done) {
        MarkEntry(from, index, kCpEntryNotAccessible);
        return CvJavaError::IllegalAccessError;
    }
    method = found;
    return CvJavaError::Done;
}

bool cvNeedsLoaderConstraint(const CvClass& from, const CvClass& declaring) {
    // Within a single loader a name means the same class to both sides, so descriptors need
    // comparing only across loaders.
    return from.loader != declaring.loader;
}

void cvStoreFieldEntry(CvClass& from, uint32_t index, CvField& field) {
    // The tag has to change along with the word, or readers would take the record's offset for a
    // pair of pool indexes. The name and descriptor can no longer be read from this entry
    // afterwards.
    from.cpTags.get()[index] = CvCpTag::ResolvedField;
    from.cpEntries.get()[index] = cvRefOf(&field).offset;
}

void cvStoreMethodEntry(CvClass& from, uint32_t index, CvMethod& method) {
    CvCpTag& tag = from.cpTags.get()[index];
    // Setting one bit keeps the kind of reference, so class and interface method references end in
    // different resolved tags.
    tag = static_cast<CvCpTag>(static_cast<uint8_t>(tag) | kCpResolvedTagBit);
    from.cpEntries.get()[index] = cvRefOf(&method).offset;
}

CvJavaError cvCheckLoaderConstraint(CvClassSource& source, CvClass& from, CvClass& other,
                                    CvSymbolId descriptor) {
    const std::string text = TextOf(descriptor);
    constexpr std::string_view kSkipped = "()BCDFIJSVZ[";
    // Visits only the class names. In "(ILjava/lang/String;)V" it skips '(' and 'I', finds 'L' at
    // 2 and ';' at 19, takes the 16 characters between them, and goes on at 20. A descriptor of
    // primitives alone asks for no class.
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (kSkipped.find(c) != std::string_view::npos) {
            at++;
            continue;
        }
        // A character that is neither skipped nor 'L' ends the check with the same error as an 'L'
        // without its ';'.
        const size_t end = c == 'L' ? text.find(';', at) : std::string::npos;
        if (end == std::string::npos)
            return CvJavaError::LinkageError;
        const std::string_view name = std::string_view{text}.substr(at + 1, end - at - 1);
        CvClass* seen = source.findClass(source, &from, name);
        CvClass* seenByOther = source.findClass(source, &other, name);
        // The null test is needed as well: if neither side finds the class, the two results are
        // equal but prove nothing.
        if (!seen || seen != seenByOther)
            return CvJavaError::LinkageError;
        at = end + 1;
    }
    return CvJavaError::Done;
}

CvJavaError cvLinkClassEntry(CvClassSource& source, CvClass& from, uint32_t index) {
    if (!IsTag(from, index, CvCpTag::Class))
        return CvJavaError::NoClassDefFoundError;
    const uint32_t entry = from.cpEntry(index);
    // A word that is neither unresolved nor a record is refused without asking the source again.
    if (!cvCpClassIsUnresolved(entry))
        return cvCpEntryIsRecord(entry) ? CvJavaError::Done : CvJavaError::NoClassDefFoundError;
    const CvSymbolId name = cvPoolSymbol(from, cvCpHighIndex(entry));
    const std::string text = TextOf(name);
    if (text.empty())
        return CvJavaError::NoClassDefFoundError;
    CvTypeWord found;
    if (text[0] == '[') {
        if (CvJavaError status = LinkArrayClass(source, from, text, found);
            status != CvJavaError::Done)
            return status;
    } else {
        found = CvTypeWord::of(cvRefOf(source.findClass(source, &from, text)));
        // This also catches a class that the source did not find. The source's own, more exact
        // error is not passed on here.
        if (!found.isRecord())
            return CvJavaError::NoClassDefFoundError;
    }
    if (!cvClassMatchesDescriptor(name, found))
        return CvJavaError::NoClassDefFoundError;
    // The only write to the entry. Every failure above returns before it, so the entry stays
    // unresolved and a later call asks the source again.
    from.cpEntries.get()[index] = found.word;
    return CvJavaError::Done;
}

namespace {

// These overloads let LinkMemberEntry pick the field or method functions by the type of its member
// pointer.
CvJavaError FindEntry(CvClass& from, uint32_t index, CvField*& field) {
    return cvFindFieldEntry(from, index, field);
}
CvJavaError FindEntry(CvClass& from, uint32_t index, CvMethod*& method) {
    return cvFindMethodEntry(from, index, method);
}
void StoreEntry(CvClass& from, uint32_t index, CvField& field) {
    cvStoreFieldEntry(from, index, field);
}
void StoreEntry(CvClass& from, uint32_t index, CvMethod& method) {
    cvStoreMethodEntry(from, index, method);
}

/// Resolves member reference `index`, whose tag `isReference` says it still is, to a field or
/// method: its class first, unless the entry keeps an earlier `missing` failure, then the member,
/// under the loader constraint of its descriptor.
template <typename Member>
CvJavaError LinkMemberEntry(CvClassSource& source, CvClass& from, uint32_t index, bool isReference,
                            CvJavaError missing) {
    Member* member = nullptr;
    CvJavaError status = CvJavaError::Done;
    // A marked entry no longer holds a class index, so the class step is skipped and FindEntry
    // raises the marked error. An entry that is no reference skips it too, and FindEntry answers
    // IncompatibleClassChangeError.
    if (isReference && EarlierFailure(from.cpEntry(index), missing) == CvJavaError::Done)
        status = LinkMemberClass(source, from, index);
    if (status == CvJavaError::Done)
        status = FindEntry(from, index, member);
    // On failure there is no member to ask, and the reference must still bind to something; `from`
    // fills that place and is not used as the declaring class.
    CvClass& declaring = status == CvJavaError::Done ? *member->declaringClass.get() : from;
    // Has to run before StoreEntry, because KeyOf reads the descriptor through the indexes that
    // storing overwrites.
    if (status == CvJavaError::Done && cvNeedsLoaderConstraint(from, declaring))
        status = cvCheckLoaderConstraint(source, from, declaring,
                                         KeyOf(from, from.cpEntry(index)).descriptor);
    // A failed loader constraint stores nothing and marks nothing, so the next call checks it
    // again.
    if (status == CvJavaError::Done)
        StoreEntry(from, index, *member);
    return status;
}

}  // namespace

CvJavaError cvLinkFieldEntry(CvClassSource& source, CvClass& from, uint32_t index) {
    // A resolved entry must stop here: further on, the find step would succeed and the record's
    // offset could then be split as if it were a pair of indexes.
    if (IsTag(from, index, CvCpTag::ResolvedField))
        return CvJavaError::Done;
    return LinkMemberEntry<CvField>(source, from, index, IsTag(from, index, CvCpTag::Fieldref),
                                    CvJavaError::NoSuchFieldError);
}

CvJavaError cvLinkMethodEntry(CvClassSource& source, CvClass& from, uint32_t index) {
    if (IsTag(from, index, CvCpTag::ResolvedMethod) ||
        IsTag(from, index, CvCpTag::ResolvedInterfaceMethod))
        return CvJavaError::Done;
    // Either kind of method reference will do at this point; cvFindMethodEntry later compares the
    // kind with the class it names.
    const bool isReference =
        IsTag(from, index, CvCpTag::Methodref) || IsTag(from, index, CvCpTag::InterfaceMethodref);
    return LinkMemberEntry<CvMethod>(source, from, index, isReference,
                                     CvJavaError::NoSuchMethodError);
}

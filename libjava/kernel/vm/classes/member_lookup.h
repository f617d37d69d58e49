#pragma once
// Finding fields and methods by name and descriptor.
//
// By text, the symbol hashes of the name and descriptor are compared before the texts; by symbol
// id, the ids alone, since every text has exactly one id. The look-ups differ in how far they
// search: one class, the superclass chain, the superinterfaces or the virtual table. They keep no
// state, allocate nothing and answer null for a miss or for a name or descriptor that is not
// valid modified UTF-8.

#include <cstdint>
#include <string_view>

#include "libjava/kernel/vm/classes/class_model.h"

/// Superinterfaces deeper than this are not searched; definition refuses interface cycles, and
/// this bounds a search over a hierarchy that is still being built.
inline constexpr int kMaxInterfaceDepth = 256;
/// One search visits at most this many superinterfaces, however they are shared.
inline constexpr uint32_t kMaxInterfaceVisits = 0x10000;

/// The class's own methods, in declaration order.
CvMethod* cvFindMethod(const CvClass& cls, const char* name, const char* descriptor);
/// The virtual table, inherited methods included. It is searched from the last slot down, so
/// that a subclass's method is found before a private or package method of a superclass.
CvMethod* cvFindVirtualMethod(const CvClass& cls, const char* name, const char* descriptor);
/// The class's own methods, by runs of bytes: a stored text must end where its run ends.
CvMethod* cvFindMethodByBytes(const CvClass& cls, std::string_view name,
                              std::string_view descriptor);
/// The class's own methods, then each direct superinterface's, depth first; not superclasses.
CvMethod* cvFindMethodDeep(const CvClass& cls, const char* name, const char* descriptor);

/// The virtual table by ids, from the last slot down.
CvMethod* cvFindVtableMethod(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor);
/// The class's methods, then each superclass's.
CvMethod* cvFindMethodByIdInChain(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor);
/// The class's methods, then each direct superinterface's, depth first.
CvMethod* cvFindMethodByIdDeep(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor);
/// The first method of that name and descriptor going up from `start` (the layout starts at the
/// superclass of the class that it lays out).
CvMethod* cvFindSuperMethod(const CvClass& start, CvSymbolId name, CvSymbolId descriptor);

/// The first of the class's own fields with that name, whatever its descriptor.
CvField* cvFindFieldByName(const CvClass& cls, const char* name);
/// The class's own fields, by runs of bytes.
CvField* cvFindFieldByBytes(const CvClass& cls, std::string_view name, std::string_view descriptor);
/// The class's fields and, when `followSuperclasses`, each superclass's.
CvField* cvFindFieldByIdInChain(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor,
                                bool followSuperclasses);
/// A static or instance field as JNI asks for one: in each class up the chain, the first field of
/// that name and descriptor answers when its static bit matches and ends that class's search
/// when it does not; static fields are also looked for in the superinterfaces.
CvField* cvFindFieldById(const CvClass& cls, CvSymbolId name, CvSymbolId descriptor, bool isStatic);

/// strcmp of a UTF-8 entry's text with `text`.
int cvCpUtf8Compare(const CvClass& cls, uint16_t index, const char* text);
/// Just past one field type of a descriptor: an L type through its ';', a run of '[' with the
/// type after it, or one letter. A type cut by the text's end answers its end.
const char* cvSkipDescriptorType(const char* descriptor);

/// The class's resolved superclass; null for java/lang/Object and while it is being resolved.
CvClass* cvSuperclassOf(const CvClass& cls);
/// Direct superinterface `number` of a class, or null while its entry is unresolved.
CvClass* cvInterfaceOf(const CvClass& cls, uint32_t number);

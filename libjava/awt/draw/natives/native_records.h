#pragma once
// What the natives of the drawing classes share: the records that Java holds in its `id` fields
// through the handle table, the arguments they read, and the peers' error codes raised as
// exceptions.

#include <cstdint>
#include <string>
#include <vector>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/draw/graphics.h"
#include "libjava/awt/draw/images.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/memory/handles.h"

inline constexpr uint32_t kReceiver = 0;
inline constexpr const char* kIdField = "id";
inline constexpr const char* kIntDescriptor = "I";

/// The word of an object's int field, or null when its class has none.
int32_t* cvAwtIntField(CvObject& object, const char* name);
/// The `id` word of an object; null for a null object or a class without one.
int32_t* cvAwtIdOf(CvObject* object);

/// The record of an object's `id`, null without one or for a stale or forged id.
template <typename T>
T* cvAwtRecordOf(CvObject* object, CvHandleKind kind) {
    const int32_t* id = cvAwtIdOf(object);
    return id ? cvHandleFind<T>(CvHandle{*id}, kind) : nullptr;
}

/// How the handle table deletes a record of the drawing classes.
template <typename T>
void cvAwtDeleteRecord(T* record) {
    delete record;
}

/// Stores a new record in an object's `id` through the handle table, which then owns it;
/// false, with the record deleted, when the table is full.
template <typename T>
bool cvAwtStoreRecord(CvObject& object, CvHandleKind kind, std::unique_ptr<T> record) {
    int32_t* id = cvAwtIdOf(&object);
    if (!id)
        return false;
    const CvHandle handle = cvHandleNew<T, cvAwtDeleteRecord<T>>(kind, record.get());
    if (!handle)
        return false;
    record.release();
    *id = handle.word;
    return true;
}

/// Takes the record of an object's `id` back from the table and sets the `id` to 0.
template <typename T>
std::unique_ptr<T> cvAwtTakeRecord(CvObject* object, CvHandleKind kind) {
    int32_t* id = cvAwtIdOf(object);
    if (!id)
        return nullptr;
    std::unique_ptr<T> record{cvHandleTake<T>(CvHandle{*id}, kind)};
    *id = 0;
    return record;
}

/// The chars of a String, copied; empty for null.
std::vector<uint16_t> cvAwtStringChars(CvObject* string);
std::string cvAwtStringUtf8(CvObject* string);

/// The elements of an int or byte array.
std::span<const int32_t> cvAwtIntArray(CvObject& array);
std::span<const uint8_t> cvAwtByteArray(CvObject& array);

/// Raises the peers' error code of a result (OutOfMemory, NoContext as NullPointerException,
/// BadArgument as IllegalArgumentException); answers Returned for the others.
CvNativeRequestCode cvAwtRaise(CvNativeEnv& env, CvAwtDrawResult result);

/// The window surface of a component peer object (com/corvel/awt/CompImpl); null for null, for
/// a peer without a surface, or for none. The window peers define it.
CvAwtWindowSurface* cvAwtComponentSurface(CvObject* component);

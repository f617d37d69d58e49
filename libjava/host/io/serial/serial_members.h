#pragma once
// What the serialization natives share: the class record behind a Class argument and the
// classes and members that object streams name.

#include <cstdint>

#include "libjava/kernel/vm/exec/native_env.h"

/// The plain class that the Class object at argument `i` mirrors; null for null, a primitive
/// class or an array class.
CvClass* cvSerialClassArg(CvNativeEnv& env, uint32_t i);

/// The class's own method of that name and descriptor when it is private and not static, as a
/// class's writeObject and readObject must be; else null.
CvMethod* cvSerialPrivateHook(const CvClass& cls, const char* name, const char* descriptor);

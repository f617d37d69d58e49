#pragma once
// The modifiers of a class as Class.getModifiers answers them, which serialization also reads.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

/// A class's public, final, super, interface and abstract bits; a primitive class is public and
/// final, an array final and abstract with its element's access.
int32_t cvClassModifiers(CvTypeWord type);

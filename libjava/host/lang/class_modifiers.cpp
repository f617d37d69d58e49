#include "libjava/host/lang/class_modifiers.h"

#include "libjava/kernel/vm/heap/objects.h"

namespace {

/// Modifier bits as Class.getModifiers answers them.
enum Modifier : int32_t {
    kPublic = 0x0001,
    kFinal = 0x0010,
    kAbstract = 0x0400,
    kAccessBits = 0x0007,
    kAnswered = 0x0631,
};

// The shape of an array class or a class: its element and dimensions (0 for a class).
CvArrayShape ShapeOf(CvTypeWord type) {
    if (const CvArrayClass* array = type.asArrayClass().get())
        return {array->element, array->dimensions};
    return {type, 0};
}

}  // namespace

int32_t cvClassModifiers(CvTypeWord type) {
    if (type.isPrimitive())
        return kPublic | kFinal;
    const CvArrayShape shape = ShapeOf(type);
    if (shape.dimensions == 0)
        return shape.element.asClass()->access.bits & kAnswered;
    if (shape.element.isPrimitive())
        return kPublic | kFinal | kAbstract;
    const int32_t elementAccess = shape.element.asClass()->access.bits & kAccessBits;
    return (elementAccess | kFinal | kAbstract) & kAnswered;
}

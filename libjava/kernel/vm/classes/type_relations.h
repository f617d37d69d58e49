#pragma once
// Whether a value of one type may be used as another, and whether one class may reach another
// class or its members.
//
// A type is a CvTypeWord: a primitive code or a class or array-class record. The tests keep no
// state and make nothing: array assignability is decided from element types and dimensions.

#include "libjava/kernel/vm/classes/class_model.h"

/// `b` when it is `a` or one of a's superclasses, else null.
const CvClass* cvIsSubclassOf(const CvClass& a, const CvClass& b);
/// True when `cls` or a superclass implements `iface` directly or through superinterfaces.
bool cvImplementsInterface(const CvClass& cls, const CvClass& iface);
/// True when a value of type `from` may be stored where `to` is expected.
bool cvIsAssignable(CvTypeWord from, CvTypeWord to);
/// True when an array of `dimensions` over the innermost non-array type `element` may be stored
/// where `to` is expected, whether or not that array's class exists.
bool cvIsArrayAssignable(CvTypeWord element, uint32_t dimensions, CvTypeWord to);
/// True when a primitive of type `from` widens to `to` (equal types included).
bool cvIsWideningConvertible(CvType from, CvType to);
/// True when a class name or array descriptor symbol names `record`.
bool cvClassMatchesDescriptor(CvSymbolId nameOrDescriptor, CvTypeWord record);

/// Done when both classes have one loader and one package, else IllegalAccessError.
CvJavaError cvSamePackage(const CvClass& a, const CvClass& b);
/// Done when `cls` is public or in `from`'s runtime package, else IllegalAccessError.
CvJavaError cvCheckClassVisibility(const CvClass& from, const CvClass& cls);
/// Whether `from` may reach a field through the referenced class `referenced` (or null) on an
/// object of class `object` (or none). The referenced class must be visible, and a protected
/// field of another package needs `from` to be a subclass of its class and the object a `from`.
CvJavaError cvCheckFieldVisibility(const CvClass& from, const CvField& field,
                                   const CvClass* referenced, CvTypeWord object);
/// The same for a method. Arrays may call Object's protected clone(), which their clone() is
/// compiled as; a protected constructor of another package is refused on an object.
CvJavaError cvCheckMethodVisibility(const CvClass& from, const CvMethod& method,
                                    const CvClass* referenced, CvTypeWord object);

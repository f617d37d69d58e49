#pragma once
// How a collection keeps class structures alive. Classes, members and loaders are not heap
// blocks: a reachable class keeps its superclass, what its constant pool resolved, its methods'
// classes and its loader, and a reachable loader keeps its Class table and loaded table, which
// hold the Class objects (and so the statics) of its classes.
//
// The visit mark is bit Visited of a class's access word and of a member's flags. The image's
// records have it preset, so marking never writes them; run-time records have it cleared after
// every collection by the sweep of their loader.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

/// Keeps `cls`: null and all-ones (a superclass being resolved) are ignored.
void cvGcMarkClass(CvClass* cls);
/// Keeps an array class's element class and its home loader.
void cvGcMarkArrayClass(CvArrayClass* array);
/// Keeps a field's or a method's declaring class; an all-ones member is ignored.
void cvGcMarkField(CvField* field);
void cvGcMarkMethod(CvMethod* method);
/// Keeps the class or array class that a type word names; primitive codes keep nothing.
void cvGcMarkType(CvTypeWord type);
/// Clears the visit marks of a run-time class, its fields and its methods.
void cvGcClearMemberMarks(CvClass& cls);

/// Marks a loader reached: its two tables are handed to the object marker.
void cvGcMarkLoader(CvClassLoader& loader);
/// The same, handing the tables' slots to `visit` instead.
void cvGcVisitLoader(CvClassLoader& loader, void (*visit)(uint32_t* slot));

/// The collector's step for one class taken from its work stack (cvGcMarkClass set its visit
/// mark): pushes what the class keeps.
void cvGcTraverseClass(CvClass& cls);
/// Walks every run-time class whose visit mark is set, traversing it again.
void cvGcRetraverseMarkedClasses();

/// After marking: unloads every loader that was not reached (its classes, its array classes and
/// its record freed), and for every reached loader clears its mark, rewrites its table references
/// and clears the visit marks of its run-time classes. Runs in the collector's update phase.
void cvSweepLoaders();

/// True when `record` lies in the pre-linked image, whose records are never written or freed.
bool cvIsImageRecord(const void* record);

#pragma once
// Where a privileged action begins on a thread's stack: a record that a running doPrivileged0
// keeps on its machine stack and links from its native environment, so that the stack walk of
// the access controller stops there.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

struct CvNativeFrame;

/// One privileged action in progress, for as long as its doPrivileged0 waits for run().
struct CvPrivilegedFrame {
    CvNativeFrame* frame;  ///< the doPrivileged0 frame
    /// The class whose domain the privileged frame counts as: the caller of doPrivileged, whose
    /// rights the action must not exceed.
    CvClass* chargedClass;
    /// The frame's argument word that holds the access-control context (read afresh each time,
    /// since the object moves).
    uint32_t contextArgument;
    CvPrivilegedFrame* previous;
};

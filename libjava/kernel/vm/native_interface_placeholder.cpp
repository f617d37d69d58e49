// Stands in for the native interface until it is written: it has no thread to hold a pending
// exception yet, so raising one only answers its status. This file goes when it lands.

#include "libjava/kernel/vm/native_table.h"

int32_t cvNativeRaiseError(CvNativeEnv&, CvJavaError) {
    return kNativeExceptionPending;
}

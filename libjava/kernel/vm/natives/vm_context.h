#pragma once
// The virtual machine's own machine context, which a running native switches back to whenever it
// posts a request or returns. Shared by the invoker and the requests of the natives.

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/threads/context_switch.h"

/// The context of the virtual machine while a native runs; armed by cvInvokeNative.
CvMachineContext& cvVmContext();

/// Posts `code` with its argument and switches to the virtual machine; returns when the virtual
/// machine resumes the native.
void cvPostRequest(CvNativeEnv& env, CvNativeRequestCode code);

/// The native frame whose environment is `env`: the thread's current frame.
CvNativeFrame& cvNativeFrameOf(CvNativeEnv& env);

#pragma once
// How a peer error reaches Java: as the pending exception of the native's thread.

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/kernel/vm/exec/native_env.h"

/// Raises the exception of a positive code and answers ExceptionPending; any other code raises
/// nothing and answers Returned.
CvNativeRequestCode cvAwtThrowPeerError(CvNativeEnv& env, CvAwtPeerError error);

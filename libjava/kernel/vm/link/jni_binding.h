#pragma once
// Binding a JNI native on its first call, for the run loop.

struct CvMethod;

/// True when `method` is not JNI-bound or has its function; otherwise binds the natives of its
/// class first and answers whether that gave the method one.
[[nodiscard]] bool cvEnsureJniNativeBound(CvMethod& method);

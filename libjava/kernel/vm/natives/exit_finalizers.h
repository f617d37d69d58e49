#pragma once
// The exit pass's way of running a native finaliser: on the finaliser thread's stack, after every
// Java thread has stopped.

struct CvObject;
struct CvMethod;

/// Runs `finalizer`, a bound native, with `object` as its receiver on the finaliser thread, whose
/// stack is left empty again. False when there is no finaliser thread. A call that cannot be
/// staged or pushed is skipped; an exception that the native raises is dropped.
bool cvRunExitFinalizer(CvObject& object, CvMethod& finalizer);

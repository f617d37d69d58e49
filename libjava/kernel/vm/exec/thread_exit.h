#pragma once
// What happens when the last frame of a thread ends: the natives of java.lang.Thread define it.

struct CvMethod;
struct CvThread;

/// Called when the thread's last frame, of `method`, has ended, normally or with an exception
/// escaping: stages and pushes the thread group's call that reports the exception or removes the
/// thread from its group, when one is due. The thread has a current frame again exactly when a
/// call was pushed. True when that call is a synchronized method whose monitor another thread
/// owns: the thread is queued on it and must not run until it owns it.
bool cvNotifyThreadGroupOnExit(CvThread& thread, bool exceptionEscapes, CvMethod& method);

#include "libjava/host/lang/daemon_threads.h"

#include "libjava/host/lang/java_fields.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr const char* kDaemonField = "daemon";
constexpr const char* kBooleanDescriptor = "Z";

bool IsDaemon(const CvThread& thread) {
    if (thread.has(CvThreadFlag::System))
        return true;
    CvObject* javaThread = thread.javaThread.get();
    // A record without its object is being made or torn down by the virtual machine itself.
    if (!javaThread)
        return true;
    const uint32_t* daemon = cvObjectField(*javaThread, kDaemonField, kBooleanDescriptor);
    return daemon && *daemon != 0;
}

}  // namespace

bool cvOnlyDaemonThreadsLeft() {
    for (const CvThread* thread = cvScheduler().allThreads; thread; thread = thread->next.get()) {
        if (thread->state != CvThreadState::Inactive && !IsDaemon(*thread))
            return false;
    }
    return true;
}

#include "libjava/kernel/vm/support/vm_library.h"

#include <cstdio>

#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/support/vm_clock.h"

namespace {

CvSystemInfo gSystemInfo;

CvWordPair HostCalendarNow() {
    int32_t high = 0, low = 0;
    cvCalendarNowMillis(&high, &low);
    return {static_cast<uint32_t>(low), static_cast<uint32_t>(high)};
}

}  // namespace

int32_t cvlib_init() {
    std::fputs("cvlib_init\n", stdout);
    cvStartClock({cvOsGetTickCount, HostCalendarNow});
    cvGetSystemInfo(&gSystemInfo);
    return 0;
}

void cvLibShutdown() {}

const char* cvPropUserDir() {
    return gSystemInfo.userDirectory;
}
const char* cvPropFileSeparator() {
    return gSystemInfo.fileSeparator;
}
const char* cvPropLineSeparator() {
    return gSystemInfo.lineSeparator;
}
const char* cvPropPathSeparator() {
    return gSystemInfo.pathSeparator;
}
const char* cvPropJavaHome() {
    return gSystemInfo.installDirectory;
}
char cvPropDriveSeparator() {
    return gSystemInfo.driveSeparator;
}
int32_t cvPropMaxPath() {
    return gSystemInfo.maximumPath;
}
const char* cvPropFileEncoding() {
    return gSystemInfo.fileEncoding;
}
const char* cvPropUserLanguage() {
    return gSystemInfo.userLanguage;
}
const char* cvPropUserRegion() {
    return gSystemInfo.userRegion;
}
const char* cvPropUserTimezone() {
    return gSystemInfo.userTimeZone;
}

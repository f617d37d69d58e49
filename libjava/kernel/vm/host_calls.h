#pragma once
// What the virtual machine asks of its host. The kernel links no host library: these are declared
// here, defined in libjava/host, and the plug-in's link (or a test's) brings the two together.

#include <cstdint>

/// True when `bytes` more may be taken without starving the device of physical memory.
bool cvHasFreeMemory(uint32_t bytes);

/// The calendar time as milliseconds since 1970-01-01 UTC, split into its high and low words.
void cvCalendarNowMillis(int32_t* high, int32_t* low);

/// Milliseconds since the machine started, wrapping at 2^32.
uint32_t cvOsGetTickCount();
/// The same clock, read by the time-slice driver at the start of each slice.
uint32_t cvOsGetSliceTickCount();

/// Where the Java side's paths, encodings and locale come from. The texts are the host's and live
/// as long as the plug-in.
struct CvSystemInfo {
    char* userDirectory;  ///< "user.dir"; relative paths are completed with it
    const char* fileSeparator;
    const char* lineSeparator;
    const char* pathSeparator;
    const char* installDirectory;  ///< "java.home"
    char driveSeparator;
    int32_t maximumPath;  ///< bytes of a path, its terminator included
    const char* fileEncoding;
    const char* userLanguage;
    const char* userRegion;  ///< null when the language names none
    const char* userTimeZone;
};
/// Fills `info`; answers 0.
int32_t cvGetSystemInfo(CvSystemInfo* info);

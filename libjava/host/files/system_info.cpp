/*
 * Answers what the virtual machine asks about its surroundings: the time in ticks, the user's
 * language and the system properties. The language comes from the environment through
 * cvOsUserIsJapanese, and cvGetSystemInfo derives encoding, region and time zone from that one
 * answer. Both tick counters read the same monotonic clock, so their values can be compared.
 */
#include <time.h>

#include <cstdlib>
#include <string_view>

#include "libjava/host/files/os_files.h"
#include "libjava/host/files/system_language.h"
#include "libjava/kernel/vm/host_calls.h"

namespace {

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kNanosPerMilli = 1000000;

// The first of these that is set names the user's locale, as for the C library's messages.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr std::string_view kJapanesePrefix = "ja";

// The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; unsigned
// subtraction still gives the right interval across one wrap.
uint32_t MonotonicMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(int64_t{now.tv_sec} * kMillisPerSecond +
                                 now.tv_nsec / kNanosPerMilli);
}

}  // namespace

bool cvOsUserIsJapanese() {
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: with LC_ALL empty and LANG "ja_JP.UTF-8" the answer
        // is true.
        if (value && *value)
            return std::string_view{value}.starts_with(kJapanesePrefix);
    }
    return false;
}

uint32_t cvOsGetTickCount() {
    return MonotonicMillis();
}

uint32_t cvOsGetSliceTickCount() {
    return MonotonicMillis();
}

int32_t cvGetSystemInfo(CvSystemInfo* info) {
    const bool japanese = cvOsUserIsJapanese();
    *info = {
        .userDirectory = cvOsUserDirectory(),
        .fileSeparator = "\\",
        .lineSeparator = "\r\n",
        .pathSeparator = ";",
        .installDirectory = "\\Program Files\\Brimlark3",
        .driveSeparator = ':',
        .maximumPath = kCvMaxPath,
        .fileEncoding = japanese ? "SJIS" : "ISO8859_1",
        .userLanguage = japanese ? "ja" : "en",
        .userRegion = japanese ? "JP" : nullptr,
        .userTimeZone = japanese ? "JST" : "GMT",
    };
    return 0;
}

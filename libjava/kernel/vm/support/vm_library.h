#pragma once
// Start-up and shutdown of the virtual machine's library, and the system properties that the
// host's system information answers.

#include <cstdint>

/// Writes "cvlib_init\n" on the standard output, takes the clock's first base from the host's
/// clock and fills the system information, which also chooses the default encoding by the
/// language. Answers 0.
int32_t cvlib_init();
/// Nothing is left to undo.
void cvLibShutdown();

// The fields of the host's system information, as cvlib_init filled them.
const char* cvPropUserDir();        ///< "user.dir"
const char* cvPropFileSeparator();  ///< "file.separator"
const char* cvPropLineSeparator();  ///< "line.separator"
const char* cvPropPathSeparator();  ///< "path.separator"
const char* cvPropJavaHome();       ///< "java.home"
char cvPropDriveSeparator();
int32_t cvPropMaxPath();
const char* cvPropFileEncoding();  ///< "file.encoding"
const char* cvPropUserLanguage();  ///< "user.language"
const char* cvPropUserRegion();    ///< "user.region"; null when the language names none
const char* cvPropUserTimezone();  ///< "user.timezone"

// The input is a "corvel.conf", read by the plug-in's reader into its settings, whose numbers and
// properties are then taken as the virtual machine's options take them. The device is Japanese, so
// that the properties are read as Shift_JIS, the code page in which a byte can be out of place.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "libjava/host/plugin/config_file.h"
#include "libjava/kernel/vm/classes/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool japanese = setenv("LC_ALL", "ja_JP.UTF-8", 1) == 0;
    if (!japanese)
        std::abort();
    CvConfigSettings settings;
    // Read or malformed: both are answers; what was read before a fault must be sound.
    (void)cvParseConfig({reinterpret_cast<const char*>(data), size}, settings);
    for (const CvConfigEntry& entry : settings.sectionEntries) {
        (void)cvConfigNumber(entry.value);
        // Whatever the file holds, the virtual machine must be able to take it, or it cannot boot.
        uint32_t hash = 0;
        if (!cvUtf8Hash(cvConfigPropertyText(entry), hash))
            std::abort();
    }
    cvFreeConfigSettings(settings);
    return 0;
}

// The input is a "keybind.conf", read by the plug-in's reader into its list of bindings, each then
// looked up by its name and its id as an applet's key events look it up.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "libjava/awt/peers/events/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (cvParseKeyBindings({reinterpret_cast<const char*>(data), size})) {
        for (int32_t id = 1; const CvKeyBinding* binding = cvKeyBindingOfId(id); id++) {
            // Every button of a binding maps to a key, its defaults' where the file named none.
            if (cvKeyBindingId(binding) != id ||
                std::ranges::find(binding->keys, nullptr) != binding->keys.end())
                std::abort();
            (void)cvFindKeyBinding(binding->name);
        }
    }
    cvFreeKeyBindings();
    return 0;
}

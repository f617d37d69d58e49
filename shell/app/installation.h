#pragma once

namespace platform {
class Registry;
}

/// Does what an installer would, as far as it is still undone: makes the device's folders, puts the
/// start page, the help and the samples into the program folder, and seeds the registry.
void Shell_Install(platform::Registry& registry);

#pragma once

namespace platform {
class Registry;
}

/// Makes the browser the handler of web files and of http and https, or gives them back to the
/// handlers they had. This concerns the browser's own registry, not the desktop's.
void Shell_RegisterDefaultBrowser(platform::Registry& registry, bool enable);

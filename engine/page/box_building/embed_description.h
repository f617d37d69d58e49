// What the builders tell the plug-in host of an EMBED, OBJECT or APPLET.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// An attribute or PARAM, its references decoded.
struct TPluginArgument {
    std::string_view name;
    std::string_view value;
};

/// An element that a plug-in is to show. The texts are good only during the call that gets them.
struct TEmbedDescription {
    std::string_view source;  ///< SRC or DATA as written; empty when there is no stream
    std::string_view
        mimeType;  ///< empty: choose by the source's extension, or later by its content
    bool hidden = false;
    int32_t width = 0;  ///< filled in by the box builder
    int32_t height = 0;
    std::span<const TPluginArgument> arguments;
};

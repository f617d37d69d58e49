// Loads "x-quilmarn:" URLs, whose documents come from a function of the host.
#pragma once

#include <string_view>

#include "net/schemes/scheme_handler.h"

struct TProvidedContent {
    enum class Kind {
        Redirect,  ///< To the URL in `text`.
        Copy,      ///< The document is `text`.
        Adopt,     ///< The document is the first `length` bytes of `buffer`, which changes owner.
        None,      ///< The poll just answers `result`.
    };

    Kind kind = Kind::None;
    std::string_view text;
    THandle buffer = nullptr;
    int32_t length = 0;
    MimeType type = MimeType::Unknown;
    PollResult result = PollResult::Failed;
};

using TContentProvider = TProvidedContent (*)(const TResource& resource);

struct TContentHandler : TSchemeHandler {
    TContentProvider provider = nullptr;  ///< Without one, every load fails.
};

void TContentHandler_Init(TContentHandler& handler);
/// Answers the previous provider.
TContentProvider TContentHandler_SetCallback(TContentHandler& handler, TContentProvider provider);

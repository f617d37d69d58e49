// Loads "pict:" URLs: the WAP pictograms, which are compiled into the program.
#pragma once

#include <string_view>

#include "net/schemes/scheme_handler.h"

struct TBuiltinDoc {
    std::string_view name;
    std::string_view bytes;
    MimeType type = MimeType::Png;
};

/// By exact name, such as "core/arrow/up"; null when there is none.
const TBuiltinDoc* TBuiltinDocs_Find(std::string_view name);
const TBuiltinDoc* TBuiltinHandler_LookupUrl(TUrl url);

struct TBuiltinHandler : TSchemeHandler {
    decltype(&TBuiltinHandler_LookupUrl) lookup = TBuiltinHandler_LookupUrl;
};

void TBuiltinHandler_Init(TBuiltinHandler& handler);

#pragma once

#include "net/schemes/scheme_handler.h"

/// Loads "file:" URLs, a few at a time.
struct TFileHandler : TSchemeHandler {
    int32_t openFiles = 0;
};

void TFileHandler_Init(TFileHandler& handler);

// Pages loaded into the headless browser, and their trees in one line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/test_page.h"
#include "tools/headless/tree_dump.h"

/// The tree under `node` in one line, attributes left out: BODY(P("one") HR DIV("two")).
std::string Outline(const TDocNode& node, const TTextBuffer& text);

/// The outline of what the document's BODY holds; "no body" when it has none.
std::string BodyOutline(TestPage& page);

/// Loads `body` as `name`, sent `chunkSize` bytes at a time.
void LoadInChunks(TestPage& page, std::string_view body, size_t chunkSize,
                  std::string_view contentType = "text/html", std::string_view name = "index.html");

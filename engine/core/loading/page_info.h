// A shown page as a list of resources: to save it, and to show a saved one.
#pragma once

#include "base/flags.h"
#include "base/status.h"
#include "net/archive/page_saver.h"

struct TBrowser;
struct TWindow;

using TPageInfo = TPageSaver;
using TResourceDescriptor = TSavedResource;

enum class PageInfoOption : uint32_t { Headers = 0x1, Certificates = 0x2 };

/// Lists the documents of all frames, then their images, style sheets and scripts. The list borrows
/// their bytes, so it is good only until the engine runs again. NotFound when nothing is shown,
/// Failed when a document has no bytes yet. The caller frees `info` in every case.
Status TWindow_GetPageInfo(TBrowser& engine, TWindow* window, TPageInfo& info,
                           Flags<PageInfoOption> options = {});

/// Shows a saved page, and runs the engine until that has taken what it needs from `info`.
bool TWindow_LoadFromPageInfo(TBrowser& engine, TWindow* window, TPageInfo& info);

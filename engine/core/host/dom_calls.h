// The calls that dom makes up to the engine, which core lends it.
#pragma once

/// Lends dom the engine's calls, and the page's. Done as an engine starts, before it opens a
/// document; more than once changes nothing.
void TBrowser_LendDomCalls();

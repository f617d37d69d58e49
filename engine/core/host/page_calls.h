// The calls that page makes up to the frame, its window and its document, which core lends it.
#pragma once

/// Lends page the frame's calls. Done as an engine starts, before it opens a document; more than
/// once changes nothing.
void TBrowser_LendPageCalls();

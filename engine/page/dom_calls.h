// The calls that dom makes up to the page, which page lends it.
#pragma once

/// Lends dom the page's calls. Done as an engine starts, before it opens a document; more than once
/// changes nothing.
void TPage_LendDomCalls();

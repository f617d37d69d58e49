// The readers whose trees the HTML builder shows.
#pragma once

#include "page/parse_job.h"

/// HTML and XHTML.
extern const TDocReader kMarkupDocReader;
/// Plain text, preformatted, in which web and mail addresses become links.
extern const TDocReader kAutoLinkDocReader;
/// Reads nothing: makes a page whose one IMG or EMBED stands for the frame's own resource.
extern const TDocReader kWrapperDocReader;

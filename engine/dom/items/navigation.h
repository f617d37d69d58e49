// The loads that a page asks for, and which other pages it may reach.
#pragma once

#include "base/strings/atom.h"

struct TDomDocument;
struct TFrame;
struct TResourceRequest;

/// Whether scripts of the page at `accessor` may read and change the page at `target`: both have
/// the same scheme, host and port as written, and a local file lies in the accessor's folder.
bool TDomOrigin_Covers(std::string_view accessor, std::string_view target);
/// The same for what two frames show. A frame that shows nothing has nothing to hide.
bool TDomOrigin_MayAccess(const TFrame& accessor, const TFrame& target);

/// Asks for `request`, which it takes over, to be loaded into `target`. A "javascript:" URL would
/// run as the page that is shown there, and is dropped unless the requester may access that.
void TDomNavigation_Load(TFrame& requester, TFrame& target, TResourceRequest& request);
/// The same for the frame or the new window that a TARGET attribute names.
void TDomNavigation_LoadInTarget(TFrame& requester, TAtom* targetName, TResourceRequest& request);

void TDomNavigation_FollowLink(TDomDocument& document, TAtom* url, TAtom* targetName);

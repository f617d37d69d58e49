// The parts of a URL as scripts read and replace them, and the loads that scripts ask for.
#pragma once

#include "dom/bindings/access.h"
#include "net/resource/resource_request.h"

enum class UrlPart { Href, Protocol, Host, HostName, Port, PathName, Search, Hash };

/// A piece of `url`, with its ':', '?' or '#'.
std::string_view TJsDom_UrlPart(std::string_view url, UrlPart part);
/// `url` with `text` in the place of that part. A separator that `text` lacks is added. Null when
/// out of memory.
[[nodiscard]] TStrHandle TJsDom_ReplaceUrlPart(std::string_view url, UrlPart part,
                                               std::string_view text);

/// Fills a request for a URL that a script gave. False for an unusable one, and after an abort.
[[nodiscard]] bool TJsDom_MakeRequest(const TDomScope& scope, TUrl base, std::string_view text,
                                      ResourceFlags flags, TResourceRequest& request);
/// Loads it into `target`. An unusable URL changes nothing.
void TJsDomWrapper_LoadUrl(const TDomScope& scope, TDomFrame& target, TUrl base,
                           std::string_view text, ResourceFlags flags = {});

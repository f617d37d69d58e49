// Hosts that are written as numbers.
#pragma once

#include <optional>
#include <string_view>

#include "base/port/socket.h"

/// Four decimal parts of 0-255, or an IPv6 address.
std::optional<THostAddr> THostAddr_ParseNumeric(std::string_view text);
/// With or without brackets.
std::optional<THostAddr> THostAddr_ParseIpv6(std::string_view text);

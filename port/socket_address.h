// Between the engine's addresses and the system's.
#pragma once

#include <netinet/in.h>

#include <cstring>

#include "base/port/socket.h"

// The port goes into network byte order, so 80 is stored as the bytes 0 and 80; the address bytes
// are copied across as they stand.
inline sockaddr_in ToSocketAddress(const THostAddr& host, uint16_t port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    std::memcpy(&address.sin_addr, host.address.data(), sizeof address.sin_addr);
    return address;
}

inline THostAddr ToHostAddr(const sockaddr_in& address) {
    THostAddr host{.kind = AddrKind::IPv4};
    std::memcpy(host.address.data(), &address.sin_addr, sizeof address.sin_addr);
    return host;
}

#pragma once
// The local host's name and host-address records for the java.net natives.

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kCvHostAddrMaxAddresses = 4;
/// Bytes of an IPv4 address.
inline constexpr size_t kCvIpv4AddressBytes = 4;
inline constexpr int32_t kCvHostAddrNotLookedUp = -1;
/// What cvHostAddrGet answers for an index outside the record's addresses.
inline constexpr int32_t kCvHostAddrBadIndex = -6;
/// Bytes of a block that holds a host name, its NUL included.
inline constexpr int32_t kCvHostNameBlockBytes = 32;

/// A host known by name, by address or both; a cvMalloc block.
struct CvHostAddr {
    char* name;     ///< a cvMalloc copy, or null
    int32_t count;  ///< of addresses; kCvHostAddrNotLookedUp until the name is looked up
    uint8_t addresses[kCvHostAddrMaxAddresses][kCvIpv4AddressBytes];  ///< IPv4, in network order
};

/// Readies the sockets layer; 0, or -1 when it cannot be used.
int32_t cvHostStartWinsock();
int32_t cvOsStartWinsock();
/// A new 32-byte block with the host's name (at most 31 bytes), or "localhost" when it has none;
/// null when memory runs out.
[[nodiscard]] char* cvHostLocalHostName();

/// A record of `name`, looked up when first asked; null when memory runs out.
[[nodiscard]] CvHostAddr* cvHostAddrByName(const char* name);
/// A record of one address without a name; null when memory runs out.
[[nodiscard]] CvHostAddr* cvHostAddrByAddr(const uint8_t address[kCvIpv4AddressBytes]);
void cvHostAddrFree(CvHostAddr* record);
/// The number of addresses, looking the name up first when that is still to be done; -1 when the
/// look-up failed (the next call tries again).
int32_t cvHostAddrCount(CvHostAddr* record);
/// Copies address `index`; 0, a negative count unchanged, or kCvHostAddrBadIndex.
int32_t cvHostAddrGet(CvHostAddr* record, int32_t index, uint8_t out[kCvIpv4AddressBytes]);
/// The name, found by a reverse look-up of the first address when the record has none; 0, or -1
/// with null. The name stays the record's.
int32_t cvHostAddrName(CvHostAddr* record, char** name);

/// Looks `name` up; 1 with its first IPv4 address, or -1.
int32_t cvOsLookupHost(const char* name,
                       uint8_t addresses[kCvHostAddrMaxAddresses][kCvIpv4AddressBytes]);
/// The name of an IPv4 address, cut to 30 characters, into a 32-byte buffer; 0, or -1.
int32_t cvOsLookupAddr(const uint8_t address[kCvIpv4AddressBytes], char* name);
/// The host's name into a 31-byte buffer; 0, or -1.
int32_t cvOsGetHostName(char* buffer);

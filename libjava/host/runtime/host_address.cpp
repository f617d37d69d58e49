/*
 * Keeps hosts as records that start from a name or an address and get the other half when it is
 * asked for. A record made from a name is resolved by cvHostAddrCount, which cvHostAddrGet calls
 * first; one made from an address gets its name in cvHostAddrName. The record owns its name, and
 * cvHostAddrFree releases both. The cvOs functions make the system's network calls.
 */
#include "libjava/host/runtime/host_address.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "libjava/host/runtime/text.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

constexpr size_t kAddressBytes = kCvIpv4AddressBytes;
// A block of kCvHostNameBlockBytes must hold at least 31 bytes: this many for the machine's own
// name, or 30 characters and a NUL for a looked-up one.
constexpr size_t kHostNameBytes = 31;
constexpr size_t kLookedUpNameCharacters = 30;
constexpr char kLocalHost[] = "localhost";

struct AddressInfoDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

int32_t cvOsStartWinsock() {
    return 0;
}

int32_t cvHostStartWinsock() {
    return cvOsStartWinsock();
}

int32_t cvOsGetHostName(char* buffer) {
    if (gethostname(buffer, kHostNameBytes) != 0)
        return -1;
    // gethostname may leave a name that it had to cut without a NUL.
    buffer[kHostNameBytes - 1] = '\0';
    return 0;
}

char* cvHostLocalHostName() {
    auto* name = static_cast<char*>(cvMalloc(kCvHostNameBlockBytes));
    if (!name)
        return nullptr;
    // An unreadable or empty name becomes "localhost", so null here means only that memory ran
    // out. The block passes to the caller.
    if (cvOsGetHostName(name) != 0 || name[0] == '\0')
        std::memcpy(name, kLocalHost, sizeof kLocalHost);
    return name;
}

CvHostAddr* cvHostAddrByName(const char* name) {
    auto* record = static_cast<CvHostAddr*>(cvMalloc(sizeof(CvHostAddr)));
    if (!record)
        return nullptr;
    *record = {};
    record->name = cvStrDupN(name, cvStrLength(name));
    if (!record->name) {
        cvFree(record);
        return nullptr;
    }
    record->count = kCvHostAddrNotLookedUp;
    return record;
}

CvHostAddr* cvHostAddrByAddr(const uint8_t address[kCvIpv4AddressBytes]) {
    auto* record = static_cast<CvHostAddr*>(cvMalloc(sizeof(CvHostAddr)));
    if (!record)
        return nullptr;
    *record = {};
    record->count = 1;
    std::memcpy(record->addresses[0], address, kAddressBytes);
    return record;
}

void cvHostAddrFree(CvHostAddr* record) {
    if (!record)
        return;
    cvFree(record->name);
    cvFree(record);
}

int32_t cvHostAddrCount(CvHostAddr* record) {
    // The answer replaces the marker in the record, so a name that was found is not looked up
    // again.
    if (record->count == kCvHostAddrNotLookedUp && record->name)
        record->count = cvOsLookupHost(record->name, record->addresses);
    return record->count;
}

int32_t cvHostAddrGet(CvHostAddr* record, int32_t index, uint8_t out[kCvIpv4AddressBytes]) {
    const int32_t count = cvHostAddrCount(record);
    // A failed lookup is passed on as its own negative answer, before the index is judged.
    if (count < 0)
        return count;
    if (index < 0 || index >= count)
        return kCvHostAddrBadIndex;
    std::memcpy(out, record->addresses[index], kAddressBytes);
    return 0;
}

int32_t cvHostAddrName(CvHostAddr* record, char** name) {
    *name = nullptr;
    // The caller gets the record's own pointer, valid until cvHostAddrFree, and must not free it.
    if (record->name) {
        *name = record->name;
        return 0;
    }
    if (record->count < 1)
        return -1;
    auto* found = static_cast<char*>(cvMalloc(kCvHostNameBlockBytes));
    if (!found)
        return -1;
    if (cvOsLookupAddr(record->addresses[0], found) != 0) {
        // A failure is not remembered: the name stays null and the next call asks again.
        cvFree(found);
        return -1;
    }
    record->name = found;
    *name = found;
    return 0;
}

// The first IPv4 address of the name: a host is reached, and known to Java, by one address.
int32_t cvOsLookupHost(const char* name,
                       uint8_t addresses[kCvHostAddrMaxAddresses][kCvIpv4AddressBytes]) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0)
        return -1;
    // Ownership is taken only after success, and the list is then freed on both returns below.
    const std::unique_ptr<addrinfo, AddressInfoDeleter> list{found};
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in))
            continue;
        sockaddr_in address{};
        std::memcpy(&address, entry->ai_addr, sizeof address);
        std::memcpy(addresses[0], &address.sin_addr, kAddressBytes);
        return 1;
    }
    return -1;
}

int32_t cvOsLookupAddr(const uint8_t address[kCvIpv4AddressBytes], char* name) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    std::memcpy(&socketAddress.sin_addr, address, kAddressBytes);
    char host[NI_MAXHOST];
    // NI_NAMEREQD makes an address without a name fail; otherwise its digits would come back as if
    // they were a name.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host,
                    sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return -1;
    const size_t length = strnlen(host, kLookedUpNameCharacters);
    std::memcpy(name, host, length);
    name[length] = '\0';
    return 0;
}

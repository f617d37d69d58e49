/*
 * Parses the input as a DNS reply, passing its own first two bytes as the ID.
 */
#include "net/dns/dns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes packet{data, size};
    TDns_ReadReply(packet, ByteReader{packet}.u16be(), "a.test");
    return 0;
}

/*
 * Moves bytes between the socket and the record buffers, and switches a direction to new keys.
 * Fill and Flush keep their progress in the layer, so after TryLater the same call can be repeated
 * and goes on where it stopped.
 */
#include "security/ssl/record_layer.h"

void TSslRecordLayer_ActivateKeys(TSslRecordLayer& layer, CipherDirection direction, SslSuite suite,
                                  const TSslKeyState& keys) {
    TSslProtection& side = direction == CipherDirection::Encrypt ? layer.writing : layer.reading;
    side.suite = &TSslSuite_GetInfo(suite);
    TCipher_Init(side.cipher, side.suite->cipher.algorithm, direction, keys.key, keys.iv);
    // Returning here leaves the sequence number running, where SSL 3.0 and TLS restart it at 0
    // with each new set of keys.
    if (layer.version == SslVersion::Ssl2) {
        // Its MAC is keyed with the cipher's key, and its records are counted from the first hello.
        THashContext_Init(side.mac.inner, side.suite->mac);
        THashContext_Update(side.mac.inner, keys.key);
        return;
    }
    (layer.version == SslVersion::Tls1 ? THmac_Init : TSsl3_InitMac)(side.mac, side.suite->mac,
                                                                     keys.macSecret);
    side.sequence = 0;
}

SslResult TSslRecordLayer_Fill(TSslRecordLayer& layer, size_t count) {
    if (layer.incoming.size() < count && !layer.incoming.resize(count))
        return SslResult::OutOfMemory;
    while (layer.received < count) {
        // Never asks for more than the record needs: with count 5 and 3 received, it requests 2
        // bytes, and later records stay in the socket.
        const int32_t got =
            layer.receive(layer.socket, layer.incoming.span().first(count).subspan(layer.received));
        if (got == kSockWouldBlock)
            return SslResult::TryLater;
        if (got <= 0)
            return got == 0 ? SslResult::Closed : SslResult::ReceiveFailed;
        layer.received += got;
    }
    return SslResult::Ok;
}

MutableBytes TSslRecordLayer_Extend(TSslRecordLayer& layer, size_t size) {
    return layer.outgoing.resize(layer.outgoing.size() + size) ? layer.outgoing.span().last(size)
                                                               : MutableBytes{};
}

SslResult TSslRecordLayer_Flush(TSslRecordLayer& layer) {
    while (layer.sent < layer.outgoing.size()) {
        const int32_t count = layer.send(layer.socket, layer.outgoing.bytes().subspan(layer.sent));
        // A partial send is kept in sent, so no byte goes out twice.
        if (count <= 0)
            return count == kSockError ? SslResult::SendFailed : SslResult::TryLater;
        layer.sent += count;
    }
    // Cleared only when everything is out, since sent is an offset into this buffer.
    layer.outgoing.clear();
    layer.sent = 0;
    return SslResult::Ok;
}

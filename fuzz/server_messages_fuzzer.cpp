// The input is what a server sends during the handshake, to a client that offers everything.
#include "security/ssl/connection.h"

namespace {

// What the server has yet to send. It is global because the callback is handed only a socket and a
// buffer.
Bytes serverBytes;

// Returns 0 once the bytes run out, as a closed connection does; 20 bytes arrive as 7, 7 and 6.
int32_t Receive(TSocket, MutableBytes buffer) {
    if (serverBytes.empty())
        return 0;
    // Small pieces, so that every record is also read in parts.
    const size_t count = std::min({serverBytes.size(), buffer.size(), size_t{7}});
    std::copy_n(serverBytes.begin(), count, buffer.begin());
    serverBytes = serverBytes.subspan(count);
    return static_cast<int32_t>(count);
}

// Claims that all was sent and drops it, so the server's bytes never depend on what the client
// says.
int32_t Send(TSocket, Bytes bytes) {
    return static_cast<int32_t>(bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSslContext context;
    // Runs once per process; the context is then shared by all inputs.
    static const bool ready = [] {
        context.receive = Receive;
        context.send = Send;
        context.callbacks.verify = {
            [](TSslConnection&, CertProblems, const TCertList&, void*) { return true; }};
        return TSslContext_Init(context);
    }();
    if (!ready)
        return 0;
    for (SslOptions versions : {kAllSslVersions, SslOptions{SslOption::Ssl2}}) {
        // Each round starts again from the input's first byte, since the one before used them up.
        serverBytes = {data, size};
        TSslConnection* connection = TSslConnection_Create(context, versions, "localhost", 443);
        TSslConnection_SetSocket(*connection, TSocket{3});
        // The bound ends a connection that keeps answering TryLater.
        for (int steps = 0; steps < 1000; ++steps) {
            if (TSslConnection_IsWaitingForHost(*connection))
                TSslConnection_AnswerVerification(*connection, CertProblems::FromBits(~0u), true);
            if (TSslConnection_Step(*connection) != SslResult::TryLater)
                break;
        }
        // Tried however the handshake ended, so reading from a failed connection is covered too.
        uint8_t buffer[256];
        (void)TSslConnection_Read(*connection, buffer);
        TSslConnection_Destroy(connection);
    }
    return 0;
}

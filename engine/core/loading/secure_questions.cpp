#include "core/loading/secure_questions.h"

#include "core/host/set_up.h"
#include "core/loading/network.h"

namespace {

/// The empty answer, for a question that nobody answers: the server's certificate is refused, or
/// none of ours is chosen.
void THostMsg_RejectCertificate(THostMsg& msg) {
    THostMsg_AnswerCertificates(msg, {});
}

bool TBrowser_OnConfirmCertificate(TSslConnection& connection, CertProblems problems,
                                   const TCertList& chain, void* engine) {
    return TBrowser_PostConfirmCertificate(*static_cast<TBrowser*>(engine), connection, problems,
                                           chain);
}

bool TBrowser_OnSelectCertificate(TSslConnection& connection, const TCertListSet& candidates,
                                  void* engine) {
    return TBrowser_PostSelectCertificate(*static_cast<TBrowser*>(engine), connection, candidates);
}

void TBrowser_OnSslContextGone(TSslConnection& connection, void* engine) {
    TBrowser_DropHostMsgsForSslContext(*static_cast<TBrowser*>(engine), &connection);
}

}  // namespace

bool TBrowser_PostConfirmCertificate(TBrowser& engine, TSslConnection& connection,
                                     CertProblems problems, const TCertList& chain) {
    THostMsg msg{HostMsg_ConfirmCertificate};
    msg.abandon = THostMsg_RejectCertificate;
    msg.certificate = {&connection, problems, TCertList_Clone(chain)};
    return msg.certificate.chain && TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostSelectCertificate(TBrowser& engine, TSslConnection& connection,
                                    const TCertListSet& candidates) {
    THostMsg msg{HostMsg_SelectCertificate};
    msg.abandon = THostMsg_RejectCertificate;
    msg.selectCertificate = {&connection, TCertListSet_Clone(candidates)};
    return msg.selectCertificate.candidates && TBrowser_PostHostMsg(engine, msg);
}

void TBrowser_UseSslContext(TBrowser& engine, TSslContext& context) {
    context.callbacks.destroy = {TBrowser_OnSslContextGone, &engine};
    engine.network->http.context.connections.secureContext = &context;
}

TSslContext& TBrowser_GetSslContext(TBrowser& engine) {
    return *engine.network->http.context.connections.secureContext;
}

void THostMsg_FreeCertificates(THostMsg& msg) {
    if (msg.kind == HostMsg_ConfirmCertificate)
        TCertList_Destroy(msg.certificate.chain);
    else
        TCertListSet_Destroy(msg.selectCertificate.candidates);
}

void THostMsg_AnswerCertificates(THostMsg& msg, const THostAnswer& answer) {
    if (msg.kind == HostMsg_ConfirmCertificate)
        TSslConnection_AnswerVerification(*msg.certificate.connection, msg.certificate.problems,
                                          answer.accepted);
    else
        TSslConnection_AnswerClientCertificate(*msg.selectCertificate.connection,
                                               answer.certificate);
}

void TBrowser_InstallCertificateCheck(TBrowser& engine) {
    TBrowser_GetSslContext(engine).callbacks.verify = {TBrowser_OnConfirmCertificate, &engine};
}

void TBrowser_InstallCertificateSelection(TBrowser& engine) {
    TBrowser_GetSslContext(engine).callbacks.clientCertificate = {TBrowser_OnSelectCertificate,
                                                                  &engine};
}

TCertList* TBrowser_LockRootCertificates(TBrowser& engine) {
    return TSslContext_LockCertDb(TBrowser_GetSslContext(engine));
}

void TBrowser_CommitRootCertificates(TBrowser& engine) {
    TSslContext_UnlockCertDb(TBrowser_GetSslContext(engine));
}

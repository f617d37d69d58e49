// Opening records: a wrong pad and a wrong MAC must look the same to whoever sent them.
#include "security/ssl/record_layer.h"

#include <gtest/gtest.h>

#include "tests/security/scripted_peer.h"

namespace {

const std::string kMacSecret(kSha1Size, 'k');
const std::string kKey = "des key!";
const std::string kIv = "init vec";
const std::string kPayload = "hello";

TSslKeyState Keys() {
    return {AsBytes(kMacSecret), AsBytes(kKey), AsBytes(kIv)};
}

/// The MAC of TLS 1.0 over the first application record.
std::string Mac(std::string_view payload) {
    THmac hmac{};
    THmac_Init(hmac, HashId::Sha1, AsBytes(kMacSecret));
    const std::string header = std::string(8, '\0') + wire::Number(23, 1) +
                               wire::Number(0x0301, 2) + wire::Number(payload.size(), 2);
    return std::string{AsText(THmac_Digest(hmac, {AsBytes(header), AsBytes(payload)}))};
}

/// A record of application data whose plain text is `plain`, encrypted as DES-CBC.
std::string Sealed(std::string plain) {
    TCipher cipher;
    TCipher_Init(cipher, CipherId::DesCbc, CipherDirection::Encrypt, AsBytes(kKey), AsBytes(kIv));
    const MutableBytes bytes{reinterpret_cast<uint8_t*>(plain.data()), plain.size()};
    TCipher_Encrypt(cipher, bytes, bytes);
    return wire::Record(ContentType::ApplicationData, plain);
}

TRecordOutcome Open(std::string record) {
    TSslRecordLayer layer;
    layer.receive = ReceiveArriving;
    TSslRecordLayer_ActivateKeys(layer, CipherDirection::Decrypt, SslSuite::DesSha, Keys());
    arriving = std::move(record);
    const TRecordOutcome outcome = TSsl3_ReadRecord(layer);
    EXPECT_TRUE(outcome.result != SslResult::Ok || AsText(layer.payload) == kPayload);
    return outcome;
}

TEST(RecordLayer, AnswersABadPadAsABadMac) {
    const std::string mac = Mac(kPayload);
    std::string wrongMac = mac;
    wrongMac[0] ^= 1;
    // Five bytes of payload and twenty of MAC leave seven for the padding and its length.
    const std::string pad(7, '\x06');
    const struct {
        const char* what;
        std::string plain;
        SslResult result;
    } cases[] = {
        {"well formed", kPayload + mac + pad, SslResult::Ok},
        {"a pad byte changed", kPayload + mac + "\x06\x05\x06\x06\x06\x06\x06", SslResult::BadMac},
        {"the MAC changed", kPayload + wrongMac + pad, SslResult::BadMac},
        {"a pad longer than the record", kPayload + mac + "\x06\x06\x06\x06\x06\x06\x60",
         SslResult::BadMac},
    };
    for (const auto& [what, plain, result] : cases) {
        const TRecordOutcome outcome = Open(Sealed(plain));
        EXPECT_EQ(outcome.result, result) << what;
        EXPECT_EQ(outcome.alert,
                  result == SslResult::Ok ? std::nullopt : std::optional{Alert::BadRecordMac})
            << what;
    }
}

TEST(RecordLayer, RefusesABlockRecordThatIsNotWholeBlocks) {
    const TRecordOutcome outcome = Open(wire::Record(ContentType::ApplicationData, "seven b"));
    EXPECT_EQ(outcome.result, SslResult::Failed);
    EXPECT_EQ(outcome.alert, Alert::DecryptionFailed);
}

TEST(RecordLayer, TakesRecordsUpToTheLargestThatTheProtocolAllows) {
    const auto header = [](size_t size) {
        return wire::Number(23, 1) + wire::Number(0x0301, 2) + wire::Number(size, 2);
    };
    EXPECT_EQ(Open(header(16'660)).result, SslResult::TryLater);
    const TRecordOutcome tooLong = Open(header(16'661));
    EXPECT_EQ(tooLong.result, SslResult::TooLarge);
    EXPECT_EQ(tooLong.alert, Alert::RecordOverflow);
}

}  // namespace

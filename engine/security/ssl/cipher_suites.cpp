#include "security/ssl/cipher_suites.h"

namespace {

constexpr TSslCipher kNoCipher{CipherId::None, 0, 0};
constexpr TSslCipher kRc4Export{CipherId::Rc4, 5, 16};
constexpr TSslCipher kRc4{CipherId::Rc4, 16, 16};
constexpr TSslCipher kRc2Export{CipherId::Rc2Cbc, 5, 16};
constexpr TSslCipher kRc2{CipherId::Rc2Cbc, 16, 16};
constexpr TSslCipher kDesExport{CipherId::DesCbc, 5, 8};
constexpr TSslCipher kDes{CipherId::DesCbc, 8, 8};
constexpr TSslCipher kDes3{CipherId::Des3Cbc, 24, 24};

constexpr TSslSuiteInfo TSslCipherSuites[] = {
    {SslSuite::None, kNoCipher, HashId::None},
    {SslSuite::Ssl2Rc4, kRc4, HashId::Md5},
    {SslSuite::Ssl2Rc2, kRc2, HashId::Md5},
    {SslSuite::Ssl2Des, kDes, HashId::Md5},
    {SslSuite::Ssl2Des3, kDes3, HashId::Md5},
    {SslSuite::Ssl2Rc4Export, kRc4Export, HashId::Md5},
    {SslSuite::Ssl2Rc2Export, kRc2Export, HashId::Md5},
    {SslSuite::Rc4Md5, kRc4, HashId::Md5},
    {SslSuite::Rc4Sha, kRc4, HashId::Sha1},
    {SslSuite::DesSha, kDes, HashId::Sha1},
    {SslSuite::Des3Sha, kDes3, HashId::Sha1},
    {SslSuite::NullMd5, kNoCipher, HashId::Md5},
    {SslSuite::NullSha, kNoCipher, HashId::Sha1},
    {SslSuite::Rc4ExportMd5, kRc4Export, HashId::Md5},
    {SslSuite::Rc2ExportMd5, kRc2Export, HashId::Md5},
    {SslSuite::DesExportSha, kDesExport, HashId::Sha1},
};

void EncodeSuites(TSuiteCodes& codes, std::span<const SslSuite> suites, size_t codeSize) {
    for (SslSuite suite : suites) {
        if (suite != SslSuite::None)
            ByteWriter{codes.resize(codes.size() + codeSize).last(codeSize)}.bigEndian(
                static_cast<uint32_t>(suite), codeSize);
    }
}

std::optional<SslSuite> FindSuite(std::span<const SslSuite> offered, uint32_t code) {
    const auto suite = static_cast<SslSuite>(code);
    if (suite == SslSuite::None ||
        std::find(offered.begin(), offered.end(), suite) == offered.end())
        return std::nullopt;
    return suite;
}

}  // namespace

const TSslSuiteInfo& TSslSuite_GetInfo(SslSuite suite) {
    for (const TSslSuiteInfo& row : TSslCipherSuites) {
        if (row.id == suite)
            return row;
    }
    return TSslCipherSuites[0];
}

void TSsl2_EncodeCipherSpecs(const TSslCipherConfig& config, TSuiteCodes& codes) {
    EncodeSuites(codes, config.ssl2, kSsl2SuiteCodeSize);
}

void TSsl3_EncodeCipherSuites(const TSslCipherConfig& config, SuiteForm form, TSuiteCodes& codes) {
    EncodeSuites(codes, config.ssl3,
                 form == SuiteForm::TwoBytes ? kSsl3SuiteCodeSize : kSsl2SuiteCodeSize);
}

std::optional<SslSuite> TSsl2_FindCipherSpec(const TSslCipherConfig& config, uint32_t code) {
    return FindSuite(config.ssl2, code);
}

std::optional<SslSuite> TSsl3_FindCipherSuite(const TSslCipherConfig& config, uint32_t code) {
    return FindSuite(config.ssl3, code);
}

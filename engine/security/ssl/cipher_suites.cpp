/*
 * Describes the cipher suites and their MACs, writes the configured suites as codes for a hello,
 * and finds the suite for a code that comes back. An SslSuite value is its own wire code, so
 * neither direction needs a mapping table. Suite rows copy their cipher by CipherRow index, so
 * that enum and the rows of TSslCiphers must keep the same order. The table lookups fall back to
 * their first row, while the searches among offered suites answer nothing.
 */
#include "security/ssl/cipher_suites.h"

namespace {

/// The bulk ciphers, by their row below.
enum CipherRow : uint8_t { kNoCipher, kRc4Export, kRc4, kRc2Export, kRc2, kDesExport, kDes, kDes3 };

// clang-format off
constexpr TSslCipher TSslCiphers[] = {
    // algorithm         secret key bytes  key bytes
    {CipherId::None,     0,                0},
    {CipherId::Rc4,      5,                16},
    {CipherId::Rc4,      16,               16},
    {CipherId::Rc2Cbc,   5,                16},
    {CipherId::Rc2Cbc,   16,               16},
    {CipherId::DesCbc,   5,                8},
    {CipherId::DesCbc,   8,                8},
    {CipherId::Des3Cbc,  24,               24},
};
// clang-format on

/// SSL 3.0 pads its MAC secret to as many bytes as a whole number of digests takes.
// clang-format off
constexpr TSslMac TSslMacs[] = {
    // hash          MAC bytes   SSL 3.0 pad bytes
    {HashId::None,   0,          0},
    {HashId::Md5,    kMd5Size,   48},
    {HashId::Sha1,   kSha1Size,  40},
};
// clang-format on

constexpr TSslSuiteInfo TSslCipherSuites[] = {
    {SslSuite::None, TSslCiphers[kNoCipher], HashId::None},
    {SslSuite::Ssl2Rc4, TSslCiphers[kRc4], HashId::Md5},
    {SslSuite::Ssl2Rc2, TSslCiphers[kRc2], HashId::Md5},
    {SslSuite::Ssl2Des, TSslCiphers[kDes], HashId::Md5},
    {SslSuite::Ssl2Des3, TSslCiphers[kDes3], HashId::Md5},
    {SslSuite::Ssl2Rc4Export, TSslCiphers[kRc4Export], HashId::Md5},
    {SslSuite::Ssl2Rc2Export, TSslCiphers[kRc2Export], HashId::Md5},
    {SslSuite::Rc4Md5, TSslCiphers[kRc4], HashId::Md5},
    {SslSuite::Rc4Sha, TSslCiphers[kRc4], HashId::Sha1},
    {SslSuite::DesSha, TSslCiphers[kDes], HashId::Sha1},
    {SslSuite::Des3Sha, TSslCiphers[kDes3], HashId::Sha1},
    {SslSuite::NullMd5, TSslCiphers[kNoCipher], HashId::Md5},
    {SslSuite::NullSha, TSslCiphers[kNoCipher], HashId::Sha1},
    {SslSuite::Rc4ExportMd5, TSslCiphers[kRc4Export], HashId::Md5},
    {SslSuite::Rc2ExportMd5, TSslCiphers[kRc2Export], HashId::Md5},
    {SslSuite::DesExportSha, TSslCiphers[kDesExport], HashId::Sha1},
};

// Each code goes into a newly grown tail, so what `codes` already holds stays in front. The
// buffer's 68 bytes suffice for all seventeen slots of a configuration, which take 51 at three
// bytes each.
void EncodeSuites(TSuiteCodes& codes, std::span<const SslSuite> suites, size_t codeSize) {
    for (SslSuite suite : suites) {
        if (suite != SslSuite::None)
            ByteWriter{codes.resize(codes.size() + codeSize).last(codeSize)}.bigEndian(
                static_cast<uint32_t>(suite), codeSize);
    }
}

std::optional<SslSuite> FindSuite(std::span<const SslSuite> offered, uint32_t code) {
    // The enum has a fixed 32-bit base, so any code converts, and an unknown one simply matches
    // nothing.
    const auto suite = static_cast<SslSuite>(code);
    // Unused slots hold `None`, so a code of zero would otherwise be found among them.
    if (suite == SslSuite::None ||
        std::find(offered.begin(), offered.end(), suite) == offered.end())
        return std::nullopt;
    return suite;
}

}  // namespace

const TSslMac& TSslMac_Get(HashId hash) {
    for (const TSslMac& row : TSslMacs) {
        if (row.hash == hash)
            return row;
    }
    // The `None` row must stay first, as its zero sizes serve for any hash without a row.
    return TSslMacs[0];
}

const TSslSuiteInfo& TSslSuite_GetInfo(SslSuite suite) {
    for (const TSslSuiteInfo& row : TSslCipherSuites) {
        if (row.id == suite)
            return row;
    }
    // An unknown suite looks like one with no cipher and no MAC. Its id of `None` tells it apart.
    return TSslCipherSuites[0];
}

void TSsl2_EncodeCipherSpecs(const TSslCipherConfig& config, TSuiteCodes& codes) {
    EncodeSuites(codes, config.ssl2, kSsl2SuiteCodeSize);
}

void TSsl3_EncodeCipherSuites(const TSslCipherConfig& config, SuiteForm form, TSuiteCodes& codes) {
    // Rc4Md5 becomes 00 04 in two bytes and 00 00 04 in three.
    EncodeSuites(codes, config.ssl3,
                 form == SuiteForm::TwoBytes ? kSsl3SuiteCodeSize : kSsl2SuiteCodeSize);
}

std::optional<SslSuite> TSsl2_FindCipherSpec(const TSslCipherConfig& config, uint32_t code) {
    return FindSuite(config.ssl2, code);
}

std::optional<SslSuite> TSsl3_FindCipherSuite(const TSslCipherConfig& config, uint32_t code) {
    return FindSuite(config.ssl3, code);
}

// The cipher kinds of SSL 2.0 and the suites of SSL 3.0 and TLS 1.0. All exchange keys by RSA.
#pragma once

#include <optional>

#include "security/crypto/cipher.h"
#include "security/crypto/hash_functions.h"

/// Each is its code on the wire: three bytes in SSL 2.0, the lower two later.
enum class SslSuite : uint32_t {
    None = 0,
    Ssl2Rc4 = 0x010080,
    Ssl2Rc4Export = 0x020080,
    Ssl2Rc2 = 0x030080,
    Ssl2Rc2Export = 0x040080,
    Ssl2Des = 0x060040,
    Ssl2Des3 = 0x0700C0,
    NullMd5 = 0x0001,
    NullSha = 0x0002,
    Rc4ExportMd5 = 0x0003,
    Rc4Md5 = 0x0004,
    Rc4Sha = 0x0005,
    Rc2ExportMd5 = 0x0006,
    DesExportSha = 0x0008,
    DesSha = 0x0009,
    Des3Sha = 0x000A,
};

inline constexpr size_t kMaxCipherKeySize = 3 * kDesKeySize;

struct TSslCipher {
    CipherId algorithm;
    size_t secretKeySize;
    size_t keySize;  ///< What the cipher is given. An export cipher's is stretched from less.

    bool exportable() const { return secretKeySize < keySize; }
    bool isBlockCipher() const { return TCipher_IsBlockCipher(algorithm); }
    size_t ivSize() const { return isBlockCipher() ? kCipherBlockSize : 0; }
};

struct TSslSuiteInfo {
    SslSuite id;
    TSslCipher cipher;
    HashId mac;

    size_t macSize() const { return THash_DigestSize(mac); }
};

const TSslSuiteInfo& TSslSuite_GetInfo(SslSuite suite);

struct TSslMac {
    HashId hash;
    size_t size;
    size_t ssl3PadSize;  ///< Of each of the two pads of SSL 3.0's MAC and handshake hashes.
};

const TSslMac& TSslMac_Get(HashId hash);

/// What is offered, best first. `None` fills the rest.
struct TSslCipherConfig {
    SslSuite ssl2[7] = {SslSuite::Ssl2Rc4,  SslSuite::Ssl2Rc2,       SslSuite::Ssl2Des,
                        SslSuite::Ssl2Des3, SslSuite::Ssl2Rc4Export, SslSuite::Ssl2Rc2Export};
    SslSuite ssl3[10] = {SslSuite::Rc4Md5,      SslSuite::Rc4Sha,       SslSuite::DesSha,
                         SslSuite::Des3Sha,     SslSuite::Rc4ExportMd5, SslSuite::Rc2ExportMd5,
                         SslSuite::DesExportSha};
};

inline constexpr size_t kSsl2SuiteCodeSize = 3;
inline constexpr size_t kSsl3SuiteCodeSize = 2;
using TSuiteCodes = TCryptoBuffer<sizeof(TSslCipherConfig)>;

enum class SuiteForm : uint8_t { TwoBytes, ThreeBytes };

/// Append the codes of what is offered, in the order of preference: the kinds of SSL 2.0, and the
/// suites of the later protocols in two bytes, or in three as a hello of SSL 2.0 lists them.
void TSsl2_EncodeCipherSpecs(const TSslCipherConfig& config, TSuiteCodes& codes);
void TSsl3_EncodeCipherSuites(const TSslCipherConfig& config, SuiteForm form, TSuiteCodes& codes);
/// The offered kind or suite with this code.
std::optional<SslSuite> TSsl2_FindCipherSpec(const TSslCipherConfig& config, uint32_t code);
std::optional<SslSuite> TSsl3_FindCipherSuite(const TSslCipherConfig& config, uint32_t code);

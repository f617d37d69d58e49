// What checking a certificate can be asked to look at, and what it can find.
#pragma once

#include <cstdint>

#include "base/flags.h"

enum class CertCheck : uint32_t {
    HostName = 0x1,
    KeyUsage = 0x2,
    PathLength = 0x4,
    Revocation = 0x8,
};
DECLARE_FLAGS(CertCheck);

enum class CertProblem : uint32_t {
    RootNotFound = 0x1,  ///< Or the chain is longer than allowed.
    HostMismatch = 0x2,
    Expired = 0x4,      ///< Outside its period of validity, or the time is unknown.
    RootExpired = 0x8,  ///< The same for a self-issued certificate.
    NoRevocationList = 0x100,
    Revoked = 0x200,
    IssuerNotCa = 0x10000,  ///< Or its limit on the path's length is exceeded.
    KeyUsage = 0x20000,
    OutOfMemory = 0x1000000,
    Unreadable = 0x2000000,
    RootVanished = 0x4000000,
    BadSignature = 0x8000000,
    RootNotTrusted = 0x10000000,  ///< For this kind of chain.
};
DECLARE_FLAGS(CertProblem);
using CertProblems = Flags<CertProblem>;

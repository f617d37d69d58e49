#pragma once

#include <span>

#include "security/cert/cert_db.h"

/// The roots that the browser trusts, for `TCertList_AddBuiltinRoot`. They are taken from the
/// system's bundle when the program is built.
extern const std::span<const TCertDbRecord> TBuiltinRoots;

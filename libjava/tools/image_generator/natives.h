#pragma once
// The natives of the library: each native method gets a number in the generated table of native
// functions (CvNativeId), under the name that its function has in the host.

#include <map>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/class_model.h"

struct NativeEntry {
    std::string function;  ///< Java_ and the mangled class and method names
    std::string javaName;  ///< class.method descriptor, for the table's comment
};

/// Entry i of the table is native id i; entry 0 names none. A native's function is named as
/// cvNativeFunctionName names it, the long form for a name that two natives of a class share.
struct NativeTable {
    std::vector<NativeEntry> entries;
    std::map<const CvMethod*, uint32_t> idOf;
};

/// Numbers every native method of `classes` in chain and declaration order.
NativeTable CollectNatives(const std::vector<CvClass*>& classes);

/// The number of a native method's entry in `table`, which CollectNatives made.
CvNativeId NativeIdOf(const NativeTable& table, const CvClass& cls, const CvMethod& method);

/// Writes the C++ source of the table of native functions.
void WriteNativeTable(const NativeTable& table, const std::string& path);

#pragma once
// The tags of constant-pool entries, as the class-file format numbers them: what the tests write
// into class files and read back out of them.

#include <cstdint>

enum ClassFileTag : uint8_t {
    kTagUtf8 = 1,
    kTagInteger = 3,
    kTagFloat = 4,
    kTagLong = 5,
    kTagDouble = 6,
    kTagClass = 7,
    kTagString = 8,
    kTagFieldref = 9,
    kTagMethodref = 10,
    kTagInterfaceMethodref = 11,
    kTagNameAndType = 12,
};

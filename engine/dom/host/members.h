// The properties and methods of host objects. They are not stored in the objects: each is a row of
// a table, with the kinds that have it, and is looked up at every access.
#pragma once

#include <span>
#include <string_view>

#include "base/containers/hash_map.h"
#include "base/containers/list.h"
#include "dom/host/host_kind.h"
#include "script/heap/object.h"
#include "style/css_properties.h"

struct TDomAccess;
struct TDomCall;

// A getter, setter or method that cannot go on throws, aborts the context or makes it wait; its
// result is then ignored. After a wait it is run again from its start.
using TDomGetter = TJsValue (*)(const TDomAccess& access);
using TDomSetter = void (*)(const TDomAccess& access, const TJsValue& value);
using TDomMethod = TJsValue (*)(const TDomCall& call);

/// What an object is converted to, by its own methods, before a setter or a method sees it.
enum class Takes : uint8_t { Anything, Strings, Numbers, CodeAndDelay };

/// What a page of another origin may do with a member.
enum class CrossOrigin : uint8_t { Read = 0x1, Write = 0x2 };
DECLARE_FLAGS(CrossOrigin);

struct TDomPropertyEntry {
    std::string_view name;
    KindSet kinds;
    TDomGetter get = nullptr;  ///< without one it reads as undefined
    TDomSetter set = nullptr;  ///< without one it is read-only
    Takes takes = Takes::Strings;
    Flags<CrossOrigin> crossOrigin{};
    std::string_view attribute{};  ///< the one that it reflects, where that has another name
    CssProp cssProperty{};         ///< of a style object
};

/// What a call with fewer arguments than the declared length does.
enum class TooFew : uint8_t { DoesNothing, GoesAhead };

struct TDomMethodEntry {
    std::string_view name;
    KindSet kinds;
    int32_t length = 0;
    TDomMethod call = nullptr;  ///< without one it does nothing
    Takes takes = Takes::Strings;
    TooFew tooFew = TooFew::DoesNothing;
    Flags<CrossOrigin> crossOrigin{};
};

/// The rows that one source file of dom/bindings contributes. Rows may share a name, but then they
/// share no kind.
struct TDomMemberTable {
    std::span<const TDomPropertyEntry> properties{};
    std::span<const TDomMethodEntry> methods{};
};

/// One row: a property or a method. A method's function object points back at it.
struct TDomMember : TJsHostData {
    ScopedAtom name{};
    const TDomPropertyEntry* property = nullptr;
    const TDomMethodEntry* method = nullptr;
    const TDomMember* namesake = nullptr;

    const KindSet& kinds() const { return property ? property->kinds : method->kinds; }
    Flags<CrossOrigin> crossOrigin() const {
        return property ? property->crossOrigin : method->crossOrigin;
    }
};

/// All rows of all tables.
struct TDomMembers {
    TVector<TDomMember> all;  ///< the properties and then the methods, each by name
    THashMap<const TAtom*, const TDomMember*> byName;
    TList<TDomPropertyEntry> styleProperties;  ///< made from the style module's own table
};

/// False when out of memory.
[[nodiscard]] bool TDomMembers_Init(TDomMembers& members);

/// Null when objects of that kind have no such member.
const TDomMember* TDomMembers_Find(const TDomMembers& members, HostKind kind, const TAtom* name);

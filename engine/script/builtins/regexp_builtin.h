// RegExp objects as the built-ins see them. Private to the built-ins.
#pragma once

#include <cstddef>

#include "script/builtins/string_text.h"
#include "script/regexp/regexp.h"
#include "script/vm/native.h"

/// Owns its compiled pattern.
struct TJsRegExpObject : TJsObject {
    /// "source", "global", "ignoreCase", "multiline" and "lastIndex", kept beside the record; a
    /// table's room is a power of two.
    static constexpr size_t kRoomForProperties = 8;

    TJsRegExp* regexp = nullptr;
    alignas(TJsProperty) std::byte room[kRoomForProperties * sizeof(TJsProperty)];
};

extern const TJsClass TJsRegExpClass;

inline bool TJsRegExp_IsRegExpObject(const TJsObject& object) {
    return object.objectClass == &TJsRegExpClass;
}

/// Null for any other object, or value.
inline TJsRegExp* TJsRegExp_OfObject(const TJsValue& value) {
    const TJsObject* object = value.asObject();
    return object && TJsRegExp_IsRegExpObject(*object)
               ? static_cast<const TJsRegExpObject*>(object)->regexp
               : nullptr;
}

/// Compiles a pattern and flags given as strings. Null after a SyntaxError or an abort.
[[nodiscard]] ScopedJsRegExp TJsRegExp_FromStrings(TJsContext& context, std::string_view pattern,
                                                   std::string_view flags);

/// Ends the script when the matcher could not finish; false then.
bool TJsRegExp_CheckStatus(TJsContext& context, JsMatchStatus status);

/// Where a global pattern's "lastIndex" points.
enum class JsLastIndex : uint8_t {
    Pending,  ///< Its valueOf runs, or something failed: the step must end.
    Outside,  ///< Outside the text; it has become 0.
    Inside,
};

/// "lastIndex" as a character index, made an integer as ToInteger does: an object's valueOf runs
/// in an argument slot that the native appends, and native state word 0 remembers it.
JsLastIndex TJsRegExp_GetLastIndex(TJsContext& context, TJsArgs args, TJsObject& object,
                                   size_t charCount, size_t& index);
bool TJsRegExp_SetLastIndex(TJsContext& context, TJsObject& object, double index);

/// The array that exec answers for a match: the match and each capture, with "index" and "input".
[[nodiscard]] JsLocked TJsRegExp_MatchArray(TJsContext& context, const JsText& text,
                                            TJsString& input, std::span<const JsCapture> captures);

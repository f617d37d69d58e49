// The runtime, which one browser has, and its environments, one for each document with scripts.
#pragma once

#include <array>
#include <string_view>

#include "base/charset/charset.h"
#include "base/random.h"
#include "base/status.h"
#include "script/heap/heap.h"
#include "script/regexp/pattern_cache.h"

struct TJsContext;
struct TJsEnvironment;

/// The words that the engine itself uses as property names or as results.
enum class JsWord : uint8_t {
    Empty,
    Length,
    Prototype,
    Constructor,
    Arguments,
    Callee,
    ToString,
    ToLocaleString,
    ValueOf,
    Name,
    Message,
    LineNumber,
    Source,
    LastIndex,
    Index,
    Input,
    Array,
    Object,
    Undefined,
    Global,
    IgnoreCase,
    Multiline,
    Count,
};

struct TJsRuntime {
    TJsHeap heap;
    TJsEnvironment* environments = nullptr;  ///< Newest first.
    TJsContext* contexts = nullptr;          ///< Newest first.
    /// The name of the contexts made from now on; a constant. Empty means "Script".
    std::string_view contextName;

    std::array<JsStringRef, static_cast<size_t>(JsWord::Count)> words;
    std::array<JsStringRef, UINT8_MAX + 1> singleBytes;  ///< Made on first use.
    TRandomState random;       ///< Math.random's own, so that pages learn nothing of any other.
    TJsPatternCache patterns;  ///< Emptied with the objects, which hold the rest of the references.

    /// Frees what `TJsRuntime_Fin` frees, if that has not been done.
    ~TJsRuntime();

    TJsString& string(JsWord word) const { return *words[static_cast<size_t>(word)]; }
    TJsName name(JsWord word) const { return TJsName::Word(string(word).atom); }
};

/// The built-in classes that have a prototype object.
enum class JsBuiltin : uint8_t {
    Object,
    Function,
    Array,
    String,
    Boolean,
    Number,
    Date,
    RegExp,
    Error,
    EvalError,
    RangeError,
    ReferenceError,
    SyntaxError,
    TypeError,
    UriError,
    Count,
};

struct TJsEnvironment {
    TJsRuntime& runtime;
    Charset charset;  ///< Of all its texts.
    TJsHostData* owner = nullptr;
    TJsEnvironment* next = nullptr;

    // Made by `TJsEnvironment_InitGlobals`, and locked while the environment lives.
    TJsObject* global = nullptr;
    std::array<TJsObject*, static_cast<size_t>(JsBuiltin::Count)> prototypes{};
    JsScopeRef globalScope;  ///< The chain of the global object alone.

    /// The original one, whatever scripts have done to the constructor.
    TJsObject* prototype(JsBuiltin builtin) const {
        return prototypes[static_cast<size_t>(builtin)];
    }
};

/// False when memory runs out; nothing is then left to finish.
[[nodiscard]] bool TJsRuntime_Init(TJsRuntime& runtime);
void TJsRuntime_Fin(TJsRuntime& runtime);
/// Destroys every context, object and environment.
void TJsRuntime_FreeAll(TJsRuntime& runtime);

/// What a tick answers while every running script waits for the host.
inline constexpr Millis kJsWaitDelay = 10;

/// Shares `budget` among the running contexts. Answers `kTickNow` while one has work left,
/// `kJsWaitDelay` while all wait, and else `kTickIdle`.
Millis TJsRuntime_Tick(TJsRuntime& runtime, Millis budget);

/// A string of that text, shared when it has at most one byte. Null when memory runs out.
[[nodiscard]] JsStringRef TJsRuntime_String(TJsRuntime& runtime, std::string_view text);

/// Still without a global object. Null when memory runs out.
[[nodiscard]] TJsEnvironment* TJsEnvironment_New(TJsRuntime& runtime, Charset charset);
/// Makes `global` the environment's global object, locked from now on, and its scope chain. False
/// when memory runs out.
[[nodiscard]] bool TJsEnvironment_SetGlobal(TJsEnvironment& environment, TJsObject& global);
/// Destroys its contexts too, and collects both levels. With the last environment every object of
/// the runtime goes, locked or not.
void TJsEnvironment_Destroy(TJsEnvironment* environment);

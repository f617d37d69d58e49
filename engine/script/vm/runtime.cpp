#include "script/vm/runtime.h"

#include "base/port/system.h"
#include "script/vm/context.h"

namespace {

constexpr std::string_view kWordTexts[] = {
    "",          "length",         "prototype",  "constructor", "arguments", "callee",
    "toString",  "toLocaleString", "valueOf",    "name",        "message",   "lineNumber",
    "source",    "lastIndex",      "index",      "input",       "Array",     "Object",
    "undefined", "global",         "ignoreCase", "multiline",
};
static_assert(std::size(kWordTexts) == static_cast<size_t>(JsWord::Count));

bool MakeWords(TJsRuntime& runtime) {
    for (size_t i = 0; i < std::size(kWordTexts); ++i) {
        runtime.words[i] = TJsString_New(kWordTexts[i]);
        if (!runtime.words[i] || !TJsString_AtomOfString(*runtime.words[i]))
            return false;
    }
    return true;
}

// Math.random's generator starts from the system's randomness, and shares its state with nothing.
void SeedRandom(TJsRuntime& runtime) {
    uint32_t seed = TPlat_GetTickCount();
    uint8_t bytes[sizeof seed];
    if (TPlat_GetRandomBytes(bytes)) {
        seed = 0;
        for (uint8_t byte : bytes)
            seed = seed << 8 | byte;
    }
    TRandom_Seed(runtime.random, seed);
}

void ReleaseStrings(TJsRuntime& runtime) {
    for (JsStringRef& word : runtime.words)
        word = nullptr;
    for (JsStringRef& single : runtime.singleBytes)
        single = nullptr;
}

}  // namespace

bool TJsRuntime_Init(TJsRuntime& runtime) {
    TJsHeap_Init(runtime.heap);
    if (!MakeWords(runtime)) {
        ReleaseStrings(runtime);
        return false;
    }
    SeedRandom(runtime);
    return true;
}

TJsRuntime::~TJsRuntime() {
    TJsRuntime_Fin(*this);
}

void TJsRuntime_Fin(TJsRuntime& runtime) {
    TJsRuntime_FreeAll(runtime);
    ReleaseStrings(runtime);
}

void TJsRuntime_FreeAll(TJsRuntime& runtime) {
    while (runtime.contexts)
        TJsContext_Destroy(runtime.contexts);
    for (TJsEnvironment* environment = runtime.environments; environment;
         environment = environment->next) {
        TJsObject_Unlock(std::exchange(environment->global, nullptr));
        environment->prototypes = {};
        environment->globalScope = nullptr;
    }
    TJsHeap_Fin(runtime.heap);
    TJsPatternCache_Clear(runtime.patterns);
    while (TJsEnvironment* environment = runtime.environments) {
        runtime.environments = environment->next;
        TMem_Delete(environment);
    }
}

Millis TJsRuntime_Tick(TJsRuntime& runtime, Millis budget) {
    int running = 0;
    for (const TJsContext* context = runtime.contexts; context; context = context->next)
        running += TJsContext_IsRunning(*context);
    if (running == 0)
        return kTickIdle;
    const Millis slice = std::max<Millis>(budget / running, 1);
    Millis answer = kTickIdle;
    for (TJsContext* context = runtime.contexts; context;) {
        // A run may end a context and its host destroy it: the next is taken first.
        TJsContext* next = context->next;
        if (TJsContext_IsRunning(*context))
            answer = std::min(answer, TJsContext_Run(*context, slice));
        context = next;
    }
    TJsRuntime_CollectIfDue(runtime);
    return answer;
}

JsStringRef TJsRuntime_String(TJsRuntime& runtime, std::string_view text) {
    if (text.empty())
        return JsStringRef{&runtime.string(JsWord::Empty)};
    if (text.size() > 1)
        return TJsString_New(text);
    JsStringRef& single = runtime.singleBytes[static_cast<uint8_t>(text[0])];
    if (!single)
        single = TJsString_New(text);
    return single;
}

TJsEnvironment* TJsEnvironment_New(TJsRuntime& runtime, Charset charset) {
    auto* environment = TMem_New<TJsEnvironment>(runtime, charset);
    if (!environment)
        return nullptr;
    environment->next = runtime.environments;
    runtime.environments = environment;
    return environment;
}

void TJsEnvironment_Destroy(TJsEnvironment* environment) {
    if (!environment)
        return;
    TJsRuntime& runtime = environment->runtime;
    for (TJsContext* context = runtime.contexts; context;) {
        TJsContext* next = context->next;
        if (&context->environment == environment)
            TJsContext_Destroy(context);
        context = next;
    }
    TJsObject_Unlock(std::exchange(environment->global, nullptr));
    for (TJsObject*& prototype : environment->prototypes)
        TJsObject_Unlock(std::exchange(prototype, nullptr));
    environment->globalScope = nullptr;
    TJsEnvironment** link = &runtime.environments;
    while (*link != environment)
        link = &(*link)->next;
    *link = environment->next;
    TMem_Delete(environment);
    if (runtime.environments)
        TJsRuntime_Collect(runtime, JsLevel::Environment);
    else
        TJsRuntime_FreeAll(runtime);
}

bool TJsEnvironment_SetGlobal(TJsEnvironment& environment, TJsObject& global) {
    JsScopeRef scope = TJsScopeNode_New(global, nullptr);
    if (!scope)
        return false;
    TJsObject_Lock(&global, 1);
    TJsObject_Unlock(std::exchange(environment.global, &global));
    environment.globalScope = std::move(scope);
    return true;
}

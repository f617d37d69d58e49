// The input is a script, which is compiled and run to its end in one long-lived environment.
#include <cstdlib>

#include "base/bytes.h"
#include "base/memory.h"
#include "script/script.h"

namespace {

struct Scripts {
    TJsRuntime runtime;
    TJsEnvironment* environment = nullptr;

    Scripts() {
        // A script may fill memory on purpose; it is to end out of memory, well before the fuzzer
        // gives up on the process.
        constexpr size_t kMemoryLimit = size_t{256} << 20;
        TMem_SetLimit(kMemoryLimit);
        if (!TJsRuntime_Init(runtime) ||
            !(environment = TJsEnvironment_New(runtime, Charset::ShiftJis)))
            std::abort();
        ScopedJsContext setup{TJsContext_New(*environment)};
        if (!setup || !TJsEnvironment_InitGlobals(*environment, *setup))
            std::abort();
    }
    ~Scripts() {
        TJsEnvironment_Destroy(environment);
        TJsRuntime_Fin(runtime);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scripts scripts;
    ScopedJsContext context{TJsContext_New(*scripts.environment)};
    if (!context)
        return 0;
    const TJsSourceText source{.text = AsText({data, size})};
    if (!TJsContext_Load(*context, source)) {
        // A text that does not compile says why.
        if (context->completion != JsCompletion::Uncaught &&
            context->completion != JsCompletion::Aborted)
            std::abort();
        return 0;
    }
    while (TJsContext_IsRunning(*context))
        TJsContext_Run(*context, kTickIdle);
    TJsRuntime_CollectIfDue(scripts.runtime);
    return 0;
}

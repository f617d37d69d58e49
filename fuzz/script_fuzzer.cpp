// The input is a script, which is compiled and run to its end in an environment of its own, so
// that what one input leaves in the globals cannot change how the next one runs.
#include <cstdlib>

#include "base/memory.h"
#include "base/port/system.h"
#include "base/strings/bytes.h"
#include "script/script.h"

namespace {

// The loop guard counts the steps of each call alone, so loops in loops of calls may run on for
// ever; a page's script runs in slices meanwhile, and ends when the page is left. A script is
// stopped so after this long, well before the fuzzer takes it for hung.
constexpr Millis kSlice = 100;
constexpr Millis kMostRunTime = 5000;

struct Runtime {
    TJsRuntime runtime;

    Runtime() {
        // A script may fill memory on purpose; it is to end out of memory, well before the fuzzer
        // gives up on the process.
        constexpr size_t kMemoryLimit = size_t{64} << 20;
        TMem_SetLimit(kMemoryLimit);
        if (!TJsRuntime_Init(runtime))
            std::abort();
    }
};

struct Environment {
    explicit Environment(TJsRuntime& runtime)
        : environment(TJsEnvironment_New(runtime, Charset::ShiftJis)) {
        ScopedJsContext setup{environment ? TJsContext_New(*environment) : nullptr};
        if (!setup || !TJsEnvironment_InitGlobals(*environment, *setup))
            std::abort();
    }
    ~Environment() { TJsEnvironment_Destroy(environment); }

    TJsEnvironment* environment;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Runtime scripts;
    const Environment fresh{scripts.runtime};
    ScopedJsContext context{TJsContext_New(*fresh.environment)};
    if (!context)
        std::abort();
    const TJsSourceText source{.text = AsText({data, size})};
    if (!TJsContext_Load(*context, source)) {
        // A text that does not compile says why.
        if (context->completion != JsCompletion::Uncaught &&
            context->completion != JsCompletion::Aborted)
            std::abort();
        return 0;
    }
    const Tick start = TPlat_GetTickCount();
    while (TJsContext_IsRunning(*context)) {
        if (TPlat_MillisSince(start) >= kMostRunTime) {
            (void)TJsContext_Abort(*context, JsAbortCause::Host);
            break;
        }
        TJsContext_Run(*context, kSlice);
    }
    return 0;
}

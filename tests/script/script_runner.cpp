/*
 * Runs scripts in a real engine environment and turns what they print, and how they end, into text
 * that tests compare. ScriptEnvironment sets up the runtime, the environment and a native print
 * that collects lines. Its run gives each script a fresh context, drives it to its end and adds an
 * abort or an uncaught exception to the printed text. The helpers after it build on run, the last
 * of them repeating a script with each of its allocations failing in turn. An environment has to
 * be ready before run is called.
 */
#include "tests/script/script_runner.h"

#include <gtest/gtest.h>

#include "base/memory.h"
#include "script/script.h"

namespace {

void Print(TJsContext& context, TJsArgs args) {
    // Nothing is printed until all the arguments are strings, so a failed conversion leaves no
    // partial line.
    if (!TJsArgs_ConvertAll(context, args, JsHint::String))
        return;
    JsStringRef line = TJsArgs_Join(args, 0, args.count(), " ");
    if (!line) {
        TJsContext_Abort(context);
        return;
    }
    // The function carries a pointer to the collected lines as its native data, so it needs no
    // global state.
    const auto& printed =
        static_cast<const PrintedLines&>(*TJsFunction_GetNativeData(args.function()));
    if (!printed.text.empty())
        printed.text += '\n';
    printed.text += line->text();
    TJsContext_ReturnUndefined(context);
}

std::string ExceptionText(TJsContext& context, const TJsValue& exception) {
    // Error objects are rendered by the engine; other thrown values, plain objects included, are
    // marked "uncaught". Each path has a stand-by text for when no string can be made.
    if (TJsObject* object = exception.asObject(); object && TJsError_IsError(*object)) {
        JsStringRef text = TJsError_ToText(context, *object);
        return text ? std::string{text->text()} : "(out of memory)";
    }
    JsStringRef text = TJsValue_ToString(exception);
    return "uncaught " + std::string{text ? text->text() : "?"};
}

void Append(std::string& text, std::string_view line) {
    if (!text.empty())
        text += '\n';
    text += line;
}

}  // namespace

ScriptEnvironment::ScriptEnvironment(Charset charset) {
    // Each step needs the one before it. A failure is recorded as text and ends the setup, which
    // callers find out through ready.
    if (!TJsRuntime_Init(runtime_)) {
        failure = "runtime failed";
        return;
    }
    environment_ = TJsEnvironment_New(runtime_, charset);
    context_ = environment_ ? TJsContext_New(*environment_) : nullptr;
    if (!context_ || !TJsEnvironment_InitGlobals(*environment_, *context_)) {
        failure = "environment failed";
        return;
    }
    // The engine keeps the address of the member printed, so this object must stay in place while
    // its environment lives.
    const TJsNativeDesc print{.name = "print", .step = Print, .length = 1, .data = &printed};
    const JsLocked function = TJsFunction_NewNative(*context_, JsLevel::Environment, print);
    if (!function || !TJsObject_PutByName(*context_, *environment_->global, "print",
                                          TJsValue::Object(*function)))
        failure = "print failed";
}

ScriptEnvironment::~ScriptEnvironment() {
    // Null if the setup failed before the environment was made.
    if (environment_)
        TJsEnvironment_Destroy(environment_);
}

ScriptOutcome ScriptEnvironment::run(std::string_view text) {
    // The context lasts for one script, but globals and printed lines belong to the environment
    // and carry over to the next run.
    ScopedJsContext context{TJsContext_New(*environment_)};
    if (!context)
        return {"context failed"};
    // If loading fails the loop is skipped, and the completion read below tells why.
    if (TJsContext_Load(*context, TJsSourceText{.text = text})) {
        while (TJsContext_IsRunning(*context))
            TJsContext_Run(*context, kTickIdle);
    }
    ScriptOutcome outcome{printed.text};
    if (context->completion == JsCompletion::Aborted) {
        Append(outcome.text, "aborted: " + std::string{TJsAbortCause_Text(context->abortCause)});
    } else if (context->completion == JsCompletion::Uncaught) {
        Append(outcome.text, ExceptionText(*context, context->result));
        outcome.errorLine = context->errorLine;
    }
    return outcome;
}

std::string ScriptEnvironment::exceptionText() {
    // The exception is caught here, so that its properties can be read.
    const TJsValue exception = std::exchange(context_->result, TJsValue{});
    context_->completion = JsCompletion::Normal;
    return ExceptionText(*context_, exception);
}

ScriptOutcome RunScripts(std::span<const std::string_view> texts, Charset charset) {
    ScriptEnvironment scripts{charset};
    if (!scripts.ready())
        return {scripts.failure};
    ScriptOutcome outcome;
    for (std::string_view text : texts) {
        outcome = scripts.run(text);
        // The two texts differ only when run added an abort or an exception, so this stops at the
        // first script that failed.
        if (outcome.text != scripts.printed.text)
            break;
    }
    return outcome;
}

ScriptOutcome RunScript(std::string_view text, Charset charset) {
    return RunScripts(std::span{&text, 1}, charset);
}

void ExpectScripts(std::span<const ScriptCase> cases, Charset charset) {
    // Each row gets an environment of its own, so no script sees the globals of another.
    for (const ScriptCase& row : cases)
        EXPECT_EQ(RunScript(row.script, charset).text, row.expected) << row.script;
}

void ExpectEachFailedAllocationHarmless(const ScriptCase& row) {
    constexpr std::string_view kAborted = "aborted: out of memory";
    constexpr std::string_view kNoContext = "context failed";
    const std::string_view printed = row.expected;
    uint64_t allocations = 0;
    {
        ScriptEnvironment counting;
        ASSERT_TRUE(counting.ready()) << counting.failure;
        // Counted from after the setup, so only allocations made by the run itself are failed
        // later.
        const uint64_t start = TMem_AllocationCount();
        ASSERT_EQ(counting.run(row.script).text, printed);
        allocations = TMem_AllocationCount() - start;
    }
    // A script that makes three allocations is run three more times, failing the first, the second
    // and then the third.
    for (uint64_t n = 1; n <= allocations; ++n) {
        // Taken before the environment exists and compared after the inner block has destroyed it,
        // so memory that a failure left behind shows up.
        const size_t before = TMem_BytesInUse();
        {
            ScriptEnvironment scripts;
            ASSERT_TRUE(scripts.ready()) << scripts.failure;
            TMem_FailAllocation(n);
            const std::string text = scripts.run(row.script).text;
            TMem_FailAllocation(0);
            // The normal output is accepted as well, since the engine can do without some
            // allocations.
            EXPECT_TRUE(text == printed || text == kAborted || text == kNoContext)
                << row.script << "\nafter failing allocation " << n << ": " << text;
        }
        EXPECT_EQ(TMem_BytesInUse(), before) << row.script << "\nafter failing allocation " << n;
    }
}

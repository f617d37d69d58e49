// Runs script texts in a real environment with the whole standard library and a `print`, for
// tables of scripts and what they print.
//
//     const ScriptCase cases[] = {
//         {"print(1 + 2)", "3"},
//         {"null.x", "TypeError: object has no properties"},
//     };
//     ExpectScripts(cases);
//
// A collection at every allocation is asked for by the environment variable
// BRIMLARK_SCRIPT_COLLECT_ALWAYS, which the heap reads.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/charset/charset.h"
#include "script/vm/context.h"

/// What a script did: each print's line, then "Type: message" of an uncaught exception or
/// "aborted: cause", all joined by line feeds.
struct ScriptOutcome {
    std::string text;
    int errorLine = 0;  ///< Of an uncaught exception.
};

/// What the scripts of one environment print.
struct PrintedLines : TJsHostData {
    mutable std::string text;
};

/// A runtime with one environment, its globals and `print`, and an idle context for compiling.
class ScriptEnvironment {
public:
    explicit ScriptEnvironment(Charset charset = Charset::Latin1);
    ScriptEnvironment(const ScriptEnvironment&) = delete;
    ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;
    ~ScriptEnvironment();

    /// False when setting up failed; the reason is then in `failure`.
    bool ready() const { return failure.empty(); }
    TJsContext& context() { return *context_; }
    TJsEnvironment& environment() { return *environment_; }
    TJsRuntime& runtime() { return runtime_; }

    /// Runs the text in a context of its own, to its end.
    ScriptOutcome run(std::string_view text);
    /// "Type: message" of the exception that the idle context holds.
    std::string exceptionText();

    std::string failure;
    PrintedLines printed;

private:
    TJsRuntime runtime_;
    TJsEnvironment* environment_ = nullptr;
    TJsContext* context_ = nullptr;
};

/// Runs the texts one after another in one environment; the first to fail ends the run.
ScriptOutcome RunScripts(std::span<const std::string_view> texts,
                         Charset charset = Charset::Latin1);
ScriptOutcome RunScript(std::string_view text, Charset charset = Charset::Latin1);

/// A row: a script and what it prints.
struct ScriptCase {
    const char* script;
    const char* expected;
};

void ExpectScripts(std::span<const ScriptCase> cases, Charset charset = Charset::Latin1);

/// Runs the script once for each allocation that it makes, with that allocation failing: each run
/// prints what the script prints, is aborted for want of memory or gets no context, and leaves no
/// memory behind.
void ExpectEachFailedAllocationHarmless(const ScriptCase& row);

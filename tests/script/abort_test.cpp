// Scripts that never end, or would take the browser down with them, end alone.
#include <gtest/gtest.h>

#include "script/script.h"
#include "tests/script/script_runner.h"

namespace {

// Both contexts share one runtime, and each tick gets 50 ms. The loop leaves only when the runtime
// is idle, so the endless script has to be aborted for the test to finish. The other script must
// still sum 0 to 99999, which is 99999 * 100000 / 2 = 4999950000.
TEST(ScriptAborts, AnEndlessLoopEndsWhileAnotherScriptFinishes) {
    ScriptEnvironment scripts;
    ASSERT_TRUE(scripts.ready()) << scripts.failure;
    ScopedJsContext endless{
        TJsContext_NewForSource(scripts.environment(), {.text = "while (true) {}"})};
    ScopedJsContext finite{TJsContext_NewForSource(
        scripts.environment(), {.text = "var n = 0; for (var i = 0; i < 100000; i++) n += i; "
                                        "print(n)"})};
    ASSERT_TRUE(endless && finite);

    constexpr Millis kBudget = 50;
    while (TJsRuntime_Tick(scripts.runtime(), kBudget) != kTickIdle) {
    }
    EXPECT_EQ(endless->completion, JsCompletion::Aborted);
    EXPECT_EQ(endless->abortCause, JsAbortCause::LoopGuard);
    EXPECT_EQ(finite->completion, JsCompletion::Returned);
    EXPECT_EQ(scripts.printed.text, "4999950000");
}

// The last row shows that an abort is no exception a script can hold on to: the expected text has
// neither "caught" nor "finally".
TEST(ScriptAborts, EndOnlyTheScriptThatWentTooFar) {
    std::string brackets(100'000, '[');
    const struct {
        std::string script;
        const char* outcome;
    } cases[] = {
        {"function f() { f() } f()", "aborted: too much recursion"},
        {"var o = {valueOf: function () { return o * 1 }}; o * 1", "aborted: too much recursion"},
        {brackets, "SyntaxError: program too deeply nested"},
        {"var s = ''; for (var i = 0; i < 40; i++) s += 'a'; /(a+)+$/.test(s + 'b')",
         "aborted: a regular expression took too long"},
        {"try { while (1) ; } catch (e) { print('caught') } finally { print('finally') }",
         "aborted: the script ran too long"},
    };
    for (const auto& [script, outcome] : cases) {
        // Each row gets its own environment, so one abort cannot colour the next row.
        ScriptEnvironment scripts;
        ASSERT_TRUE(scripts.ready()) << scripts.failure;
        EXPECT_EQ(scripts.run(script).text, outcome) << script.substr(0, 40);
        // Clearing the printed text keeps the first script's output out of the second check, which
        // proves that the same environment still runs scripts.
        scripts.printed.text.clear();
        EXPECT_EQ(scripts.run("print('still here')").text, "still here");
    }
}

}  // namespace

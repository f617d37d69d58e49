// Eval code, under its own name or another, names the variables of every call on its scope chain:
// of calls that still run, in this context or another, and of calls that have ended, even when
// those calls keep their variables in their frames.
#include <gtest/gtest.h>

#include <string>

#include "base/memory.h"
#include "script/script.h"
#include "tests/script/script_runner.h"

namespace {

TEST(EvalVariables, AreTheVariablesOfEveryCallOnTheChain) {
    const ScriptCase cases[] = {
        // The inner of two live calls reads and writes the outer's variables through its closure.
        {"var e = eval; function f(n, k) { var x = n, g = function (v) { return e('x = v') };"
         " if (n == 0) return k(10); var r = f(n - 1, g); return r + ' ' + x } print(f(1, null))",
         "10 10"},
        // Three levels down, each call's variables are its own.
        {"var e = eval; function f() { var a = 1; return function () { var b = 2;"
         " return function () { var c = 3; return function () { return e('a + b + c') } } } }"
         " print(f()()()())",
         "6"},
        // Eval code that the call's own frame runs declares beside the variables in slots.
        {"var e = eval; function f() { var x = 1; function g() {} e('var x = 5; var q = 2');"
         " return [x + q, e('delete q'), typeof q] } print(f())",
         "7,true,undefined"},
        {"var e = eval; function f() { var x = 1; var g = function () { return e('function x()"
         " { return 7 } x') }; e('function x() { return 8 }'); return g()() + ' ' + x() }"
         " print(f())",
         "7 8"},
        // A named function expression and a catch clause between the eval code and the call.
        {"var e = eval; function f() { var x = 1; var h = function named() {"
         " return e('x + typeof named') }; return h() } print(f())",
         "1function"},
        {"var e = eval; function f() { var x = 1; try { throw 2 } catch (c) {"
         " var h = function () { return e('x + c') } } x = 5; return h() } print(f())",
         "7"},
        // Eval code inside eval code, and a function that eval code makes.
        {"var e = eval; function f() { var x = 1; var g = function () {"
         " return e('(function () { return e(\"x\") })()') }; return g() } print(f())",
         "1"},
        // A function made by Function sees only the globals, even when eval code makes it.
        {"var e = eval; function f() { var x = 1; var g = function () {"
         " return [new Function('return typeof x')(), e('Function(\\'return typeof x\\')()'),"
         " e('typeof x')] }; return g() } print(f())",
         "undefined,undefined,number"},
        // A function that the call made outlives it through an exception, and many calls in
        // between make garbage.
        {"var e = eval, keep = []; function f(n) { var x = n; keep.push(function () {"
         " return e('x') }); if (n < 3) f(n + 1); else throw 'boom' } try { f(0) } catch (c) {}"
         " var s = ''; for (var i = 0; i < keep.length; i++) s += keep[i](); print(s)",
         "0123"},
        {"var e = eval, all = []; function mk(i) { var v = i, s = 'v';"
         " return function (w) { if (w !== undefined) e('v = w'); return e('v + s') } }"
         " for (var i = 0; i < 500; i++) { all.push(mk(i)); var junk = {a: [i, {}]} }"
         " all[7](70); print(all[7](), all[499]())",
         "70v 499v"},
        // The calling function's arguments object, which the call had no need to make before.
        {"var e = eval; function f(a) { return e('arguments.length + \\' \\' + arguments[1]') }"
         " print(f(1, 2))",
         "2 2"},
        {"var e = eval; function f(a) { var g = function () { return a }; e('arguments[0] = 5');"
         " return a + g() } print(f(1))",
         "10"},
        {"var e = eval; function f() { return function () { return e('arguments.length') } }"
         " print(f(1)(1, 2, 3))",
         "3"},
        // Deep recursion, each level with a node of its own.
        {"var e = eval; function f(n) { var x = n; function g() { return e('x') }"
         " return n < 500 ? f(n + 1) : g() } print(f(0))",
         "500"},
    };
    ExpectScripts(cases);
}

// Stops its context once for each call, as a native that waits for the user does.
void WaitOnce(TJsContext& context, TJsArgs args) {
    uint32_t& waited = args.state(0);
    if (!waited) {
        waited = 1;
        TJsContext_RequestStop(context);
        return;
    }
    TJsContext_ReturnUndefined(context);
}

class EvalVariablesInContexts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scripts.ready()) << scripts.failure;
        const JsLocked wait =
            TJsFunction_NewNative(scripts.context(), JsLevel::Environment, {.step = WaitOnce});
        ASSERT_TRUE(wait && TJsObject_PutByName(scripts.context(), *scripts.environment().global,
                                                "wait", TJsValue::Object(*wait)));
    }

    // A context that has run the text until it waits.
    ScopedJsContext Waiting(std::string_view text) {
        ScopedJsContext context{TJsContext_New(scripts.environment())};
        EXPECT_TRUE(context && TJsContext_Load(*context, {.text = text}));
        if (context)
            TJsContext_Run(*context, kTickIdle);
        EXPECT_TRUE(context && TJsContext_IsRunning(*context)) << text;
        return context;
    }

    static void Finish(TJsContext& context) {
        while (TJsContext_IsRunning(context))
            TJsContext_Run(context, kTickIdle);
    }

    ScriptEnvironment scripts;
};

// A function made by a call that waits in one context may run in another, and outlive the first.
TEST_F(EvalVariablesInContexts, StayOneVariableForEvalCodeInAnotherContext) {
    ScopedJsContext waiting = Waiting(
        "var e = eval; function f() { var x = 1; set = function (v) { e('x = ' + v) }; wait();"
        " return x + 1 } print(f())");
    EXPECT_EQ(scripts.run("set(5)").text, "");
    Finish(*waiting);
    EXPECT_EQ(scripts.printed.text, "6");

    scripts.printed.text.clear();
    waiting = Waiting(
        "function f() { var x = 2; get = function () { return e('x') }; wait() }"
        " f()");
    waiting = ScopedJsContext{};
    EXPECT_EQ(scripts.run("print(get())").text, "2");
}

// The page that made a function goes while the function waits in a handler of another.
TEST_F(EvalVariablesInContexts, OutliveTheContextThatMadeTheirFunction) {
    ScopedJsContext maker = Waiting(
        "var e = eval; function f() { var x = 1; get = function () { wait(); return e('x') };"
        " set = function (v) { e('x = v; wait()') }; wait(); return x } print(f())");
    ScopedJsContext reader = Waiting("print(get())");
    ScopedJsContext writer = Waiting("set(4)");
    maker = ScopedJsContext{};
    Finish(*reader);
    Finish(*writer);
    // The writer ran first.
    EXPECT_EQ(scripts.printed.text, "4");
    EXPECT_EQ(scripts.run("print(get())").text, "4\n4");
}

// A call that waits sees what eval code in another context wrote before it went on.
TEST_F(EvalVariablesInContexts, AreSharedWithTheCallThatStillRuns) {
    ScopedJsContext maker = Waiting(
        "var e = eval; function f() { var x = 1; set = function (v) { e('x = v; wait()') };"
        " wait(); x++; wait(); return x } print(f())");
    ScopedJsContext writer = Waiting("set(4)");
    TJsContext_Run(*maker, kTickIdle);
    Finish(*writer);
    Finish(*maker);
    EXPECT_EQ(scripts.printed.text, "5");
}

// A context aborted by the loop guard keeps its frames until it is destroyed.
TEST_F(EvalVariablesInContexts, OutliveACallThatWasAborted) {
    ScopedJsContext maker{TJsContext_New(scripts.environment())};
    ASSERT_TRUE(maker && TJsContext_Load(*maker, {.text = "var e = eval; function f() {"
                                                          " var x = 3; get = function () {"
                                                          " return e('x') }; for (;;); } f()"}));
    Finish(*maker);
    ASSERT_EQ(maker->completion, JsCompletion::Aborted);
    EXPECT_EQ(scripts.run("print(get())").text, "3");
    maker = ScopedJsContext{};
    EXPECT_EQ(scripts.run("print(get())").text, "3\n3");
}

}  // namespace

// Each allocation in turn fails: the script runs as it would, or is aborted, and leaves nothing.
TEST(EvalVariables, ComeThroughAFailedAllocationAnywhere) {
    ExpectEachFailedAllocationHarmless(
        {"var e = eval; function f(n, k) { var x = n, g = function (v) { return e('x = v') };"
         " try { if (n == 0) k(5); else f(n - 1, g) } catch (c) {} return g }"
         " print(f(1, null)(2), f(0, function () {})())",
         "2 undefined"});
}

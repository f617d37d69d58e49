// Calls, natives and contexts, run by the real compiler and interpreter over a global object that
// holds only Object, Function and print.
#include <gtest/gtest.h>

#include <string>

#include "script/script.h"

namespace {

// Shared by the natives and the fixture. Print and ReadMissing append to it, while Run and the
// fixture's constructor clear it, so a test that calls Start directly begins with it empty unless
// it has already run something.
std::string output;

void Print(TJsContext& context, TJsArgs args) {
    // Converting an object argument may call the script's own toString. A null means there is no
    // string to use, so the step returns without a result and before touching the output, and an
    // argument that needed converting is still printed once.
    const TJsString* text = TJsArgs_GetString(context, args, 0);
    if (!text)
        return;
    output += std::string{text->text()} + "\n";
    TJsContext_ReturnUndefined(context);
}

// Waits for the host until `answer` is set, as alert does.
int waitsLeft = 0;

void WaitForHost(TJsContext& context, TJsArgs) {
    // Each entry with waits left uses up one, asks the context to stop and gives no result, so the
    // same step is entered again on a later tick. With waitsLeft at 2, two entries stop and the
    // third returns 42. At 0 the answer comes at once.
    if (waitsLeft > 0) {
        --waitsLeft;
        TJsContext_RequestStop(context);
        return;
    }
    TJsContext_ReturnInt(context, 42);
}

void ReturnUndefined(TJsContext& context, TJsArgs) {
    TJsContext_ReturnUndefined(context);
}

// Reads its fourth argument as a number and its fifth as a string, converting objects on the way.
void ReadMissing(TJsContext& context, TJsArgs args) {
    // Indexes count from 0, so these are the fourth and fifth arguments. readMissing(1) fills
    // index 0 alone, which makes the number NaN and the string "undefined". The output is written
    // after both conversions, so giving up at either one leaves no partial line.
    const std::optional<double> number = TJsArgs_GetNumber(context, args, 3);
    if (!number)
        return;
    const TJsString* text = TJsArgs_GetString(context, args, 4);
    if (!text)
        return;
    JsTextBuffer buffer;
    output += std::string{TJsValue_FormatText(buffer, TJsValue::Number(*number))} + " " +
              std::string{text->text()} + "\n";
    TJsContext_ReturnUndefined(context);
}

constexpr TJsMethodDesc kTestGlobals[] = {
    {"print", Print, 1},
    {"waitForHost", WaitForHost, 0},
    {"readMissing", ReadMissing, 0},
};

// Gives each test a new runtime and an environment with a bare global object. Start compiles a
// source into a context, TJsRuntime_Tick runs the contexts, and Run does both and turns the way
// the script ended into text to compare. The namespace variables output and waitsLeft outlive a
// fixture.
class ScriptCalls : public ::testing::Test {
protected:
    ScriptCalls() {
        output.clear();
        EXPECT_TRUE(TJsRuntime_Init(runtime));
        environment = TJsEnvironment_New(runtime, Charset::Latin1);
        // This context serves the building of the globals and goes out of scope with the
        // constructor, so no test finds it among the runtime's contexts.
        ScopedJsContext setup{TJsContext_New(*environment)};
        EXPECT_TRUE(setup && MakeGlobals(*setup));
    }
    // The body of a destructor runs before the members are destroyed, so the environment goes
    // while its runtime still exists.
    ~ScriptCalls() override { TJsEnvironment_Destroy(environment); }

    // Builds the globals in dependency order: the Object prototype, the Function prototype, the
    // global object, then methods and constructors. Any failure gives false and leaves the
    // environment half built, which the constructor reports as a failed expectation.
    bool MakeGlobals(TJsContext& context) {
        // The null prototype makes this object the end of the prototype chains.
        JsLocked objectPrototype =
            TJsObject_New(context, JsLevel::Environment, TJsObjectClass, nullptr);
        if (!objectPrototype)
            return false;
        environment->prototypes[static_cast<size_t>(JsBuiltin::Object)] = objectPrototype.release();
        // Function.prototype is itself a function, and calling it gives undefined. It is created
        // while the environment's Function slot is still empty, so its own prototype is set by
        // hand just below.
        JsLocked functionPrototype = TJsFunction_NewNative(context, JsLevel::Environment,
                                                           {.name = "", .step = ReturnUndefined});
        if (!functionPrototype)
            return false;
        TJsObject_SetPrototype(*functionPrototype, environment->prototype(JsBuiltin::Object));
        environment->prototypes[static_cast<size_t>(JsBuiltin::Function)] =
            functionPrototype.release();
        const JsLocked global = TJsObject_NewPlain(context, JsLevel::Environment);
        if (!global || !TJsEnvironment_SetGlobal(*environment, *global))
            return false;
        // Ties a constructor and its prototype together in both directions, then publishes the
        // constructor on the global object. The prototype slot for the builtin must already be
        // filled, since it is dereferenced here. The null check on the constructor comes first in
        // the chain, so a failed allocation ends it before any use.
        const auto defineConstructor = [&](std::string_view name, TJsNative native,
                                           JsBuiltin builtin) {
            JsLocked constructor = TJsFunction_NewNative(
                context, JsLevel::Environment,
                {.name = name, .step = native, .length = 1, .constructs = true});
            TJsObject* prototype = environment->prototype(builtin);
            return constructor &&
                   TJsObject_Put(context, *constructor, runtime.name(JsWord::Prototype),
                                 TJsValue::Object(*prototype), kJsConstant) &&
                   TJsObject_Put(context, *prototype, runtime.name(JsWord::Constructor),
                                 TJsValue::Object(*constructor), JsAttribute::DontEnum) &&
                   TJsObject_PutByName(context, *global, name, TJsValue::Object(*constructor),
                                       JsAttribute::DontEnum);
        };
        return TJsObject_DefineObjectMethods(context, *environment->prototype(JsBuiltin::Object)) &&
               TJsFunction_DefineProtoMethods(context,
                                              *environment->prototype(JsBuiltin::Function)) &&
               defineConstructor("Object", TJsObject_Constructor, JsBuiltin::Object) &&
               defineConstructor("Function", TJsFunction_Constructor, JsBuiltin::Function) &&
               TJsObject_DefineMethods(context, *global, kTestGlobals);
    }

    // Compiles without running: the script advances through TJsRuntime_Tick. The caller owns the
    // context and must check it, because a failed compilation is recorded as a test failure and
    // the null is still returned.
    TJsContext* Start(std::string_view source) {
        TJsContext* context = TJsContext_NewForSource(*environment, {.text = source});
        EXPECT_TRUE(context) << source;
        return context;
    }

    // Runs to the end, and answers what was printed, or the thrown value.
    std::string Run(std::string_view source) {
        output.clear();
        ScopedJsContext context{Start(source)};
        if (!context)
            return "not compiled";
        // A tick may end with the script unfinished, so this repeats until the runtime has nothing
        // left to do. Endless scripts get here too, because the interpreter aborts them.
        while (TJsRuntime_Tick(runtime, 50) != kTickIdle) {
        }
        TJsValue result;
        // Whatever was printed before the end stays in front of the outcome, so a case can check
        // both. A script that prints 1 and then throws 2 would give "1\nthrew 2".
        if (TJsContext_GetCompletion(*context, result) == JsCompletion::Uncaught) {
            JsTextBuffer buffer;
            return output + "threw " + std::string{TJsValue_FormatText(buffer, result)};
        }
        if (context->completion == JsCompletion::Aborted)
            return output + "aborted: " + std::string{TJsAbortCause_Text(context->abortCause)};
        return output;
    }

    TJsRuntime runtime;
    TJsEnvironment* environment = nullptr;
};

// The second case shows that a parameter and its arguments entry are one variable: a = 2 is read
// back through arguments[0], and arguments[0] = 3 through a. With two parameters of the same name
// the later argument wins, and f.arguments is null again once the call is over.
TEST_F(ScriptCalls, BindArgumentsToTheFormalParameters) {
    const struct {
        std::string_view source;
        std::string_view printed;
    } cases[] = {
        {"function f(a, b) { print(b); print(arguments.length); } f(1);", "undefined\n1\n"},
        {"function f(a) { a = 2; print(arguments[0]); arguments[0] = 3; print(a); } f(1);",
         "2\n3\n"},
        {"function f(a) { print(arguments[1]); } f(1, 'extra');", "extra\n"},
        {"function f(arguments) { print(arguments); } f(5);", "5\n"},
        {"function f(a, a) { print(a); } f(1, 2);", "2\n"},
        {"function f() { print(arguments.callee === f); } f();", "true\n"},
        {"function f() { return f.arguments.length; } print(f(1, 2)); print(f.arguments);",
         "2\nnull\n"},
        {"function f(a, b, c) {} print(f.length);", "3\n"},
        {"function f() { return; } print(f());", "undefined\n"},
    };
    for (auto [source, printed] : cases)
        EXPECT_EQ(Run(source), printed) << source;
}

// Declarations take effect first but assignments stay in place, so v is undefined until its line
// runs. In the five-parameter case g is 1 + 5 = 6, and the inner function, called after f has
// returned, still reads b, c and d: 6 + 2 + 3 + 4 = 15.
TEST_F(ScriptCalls, DeclareVariablesAndFunctionsBeforeTheCodeRuns) {
    const struct {
        std::string_view source;
        std::string_view printed;
    } cases[] = {
        {"print(typeof g); function g() {}", "function\n"},
        {"print(v); var v = 1; print(v);", "undefined\n1\n"},
        {"function f() { print(typeof inner); var x; function inner() {} } f();", "function\n"},
        {"function counter() { var n = 0; return function() { return ++n; }; }"
         "var c = counter(); c(); print(c());",
         "2\n"},
        // More variables than a call keeps beside its activation at first.
        {"function f(a, b, c, d, e) { var g = a + e; return function() { return g + b + c + d; }; }"
         "print(f(1, 2, 3, 4, 5)());",
         "15\n"},
    };
    for (auto [source, printed] : cases)
        EXPECT_EQ(Run(source), printed) << source;
}

// A constructor's result replaces the new object if it is an object, and is ignored if it is a
// primitive such as 1. When F.prototype is not an object, new F() falls back to Object.prototype.
TEST_F(ScriptCalls, ConstructObjectsUnderTheFunctionsPrototype) {
    const struct {
        std::string_view source;
        std::string_view printed;
    } cases[] = {
        {"function P(x) { this.x = x; } P.prototype.twice = function() { return this.x * 2; };"
         "var p = new P(4); print(p.twice()); print(p instanceof P); print(p.constructor === P);",
         "8\ntrue\ntrue\n"},
        {"function N() { return 1; } print(typeof new N());", "object\n"},
        {"function O() { return {a: 5}; } print(new O().a);", "5\n"},
        {"function F() {} F.prototype = 3; print(Object.prototype.isPrototypeOf(new F()));",
         "true\n"},
        {"var o = {}; print(o instanceof Object); print({} instanceof Function);", "true\nfalse\n"},
        // A primitive is no instance, before the prototype is even looked at.
        {"function F() {} F.prototype = 3; print(1 instanceof F);", "false\n"},
    };
    for (auto [source, printed] : cases)
        EXPECT_EQ(Run(source), printed) << source;
}

// call gives 1 + 2 + 3 = 6 and apply gives 10 + 20 + 30 = 60. A null or undefined receiver becomes
// the global object. The waitForHost case expects an immediate 42, so waitsLeft must be 0 here.
TEST_F(ScriptCalls, RunTheMethodsOfObjectAndFunction) {
    const struct {
        std::string_view source;
        std::string_view printed;
    } cases[] = {
        {"print({}.toString()); print(Object.prototype.toString.call(print));",
         "[object Object]\n[object Function]\n"},
        {"var o = {toString: function() { return 'mine'; }}; print(o.toLocaleString());", "mine\n"},
        {"var o = {a: 1}; print(o.hasOwnProperty('a')); print(o.hasOwnProperty('toString'));",
         "true\nfalse\n"},
        {"print({a: 1}.propertyIsEnumerable('a')); print({}.propertyIsEnumerable('toString'));",
         "true\nfalse\n"},
        {"var o = {}; print(Object(o) === o); print(typeof Object(null)); print(typeof Object());",
         "true\nobject\nobject\n"},
        {"print(print.toString());", "function print() { [native code] }\n"},
        {"function f(a, b) { return this.k + a + b; } print(f.call({k: 1}, 2, 3));"
         "print((function() { return f.apply({k: 10}, arguments); })(20, 30));",
         "6\n60\n"},
        {"function g() { return this === h; } var h = this; print(g.call(null)); "
         "print(g.call(void 0)); print(g.apply(null, null));",
         "true\ntrue\ntrue\n"},
        {"function f() { return arguments.length; } print(f.apply(null, (function() { return "
         "arguments; })(1, 2, 3)));",
         "3\n"},
        {"var f = new Function('a', 'b', 'return a * b;'); print(f(6, 7)); print(f.length);",
         "42\n2\n"},
        {"print(Function()());", "undefined\n"},
        {"print(waitForHost());", "42\n"},
        {"readMissing(1)", "NaN undefined\n"},
        {"var n = {valueOf: function() { return 3; }}, s = {toString: function() { return 'x'; }};"
         "readMissing(0, 0, 0, n, s)",
         "3 x\n"},
    };
    for (auto [source, printed] : cases)
        EXPECT_EQ(Run(source), printed) << source;
}

// The operators take valueOf first, so o + '' gives "2", whereas print asks for a string and takes
// toString. A property name is converted the same way: o becomes 'a', which the empty object
// lacks.
TEST_F(ScriptCalls, ConvertObjectsThroughTheirOwnMethods) {
    const struct {
        std::string_view source;
        std::string_view printed;
    } cases[] = {
        {"var o = {valueOf: function() { return 2; }}; print(o * 3); print(o + '');", "6\n2\n"},
        {"var o = {toString: function() { return 'text'; }}; print(o);", "text\n"},
        // valueOf gives an object, so toString is tried, on the original object.
        {"var o = {valueOf: function() { return {}; }, toString: function() { return this === o; "
         "}}; print(o);",
         "true\n"},
        {"var o = {toString: function() { return 'a'; }}; print({}.hasOwnProperty(o));", "false\n"},
    };
    for (auto [source, printed] : cases)
        EXPECT_EQ(Run(source), printed) << source;
}

// An abort is not an exception: the finally block must not run. Recursion counts whether a
// function calls itself directly or through the native call.
TEST_F(ScriptCalls, EndOnlyTheScriptThatRunsAway) {
    EXPECT_EQ(Run("while (true) {}"), "aborted: the script ran too long");
    EXPECT_EQ(Run("try { while (true) {} } finally { print('never'); }"),
              "aborted: the script ran too long");
    EXPECT_EQ(Run("function f() { f(); } f();"), "aborted: too much recursion");
    EXPECT_EQ(Run("function f() { f.call(null); } f();"), "aborted: too much recursion");
    // A long but finite loop must stay under the guard. The sum of 0 to 99999 is 99999 * 100000 /
    // 2 = 4999950000, which also exceeds 32 bits.
    EXPECT_EQ(Run("var n = 0; for (var i = 0; i < 100000; ++i) n += i; print(n);"), "4999950000\n");

    // A second context finishes while the first loops for ever.
    output.clear();
    ScopedJsContext looping{Start("for (;;) {}")};
    ScopedJsContext finishing{Start("print('done');")};
    // Idle is reached once neither context has work left, so both completions are final below, and
    // the abort of one must not have touched the other.
    while (TJsRuntime_Tick(runtime, 1) != kTickIdle) {
    }
    EXPECT_EQ(output, "done\n");
    EXPECT_EQ(looping->completion, JsCompletion::Aborted);
    EXPECT_EQ(finishing->completion, JsCompletion::Returned);
}

TEST_F(ScriptCalls, ReportAnExceptionOfANativeAtTheLineOfItsCall) {
    const struct {
        std::string_view source;
        int line;
    } cases[] = {
        {"var a;\n\nFunction.prototype.toString.call({});", 3},
        {"function f() {\n  return Function.prototype.toString.call(1);\n}\n\nf();", 2},
        // Thrown after the native has called the argument's methods.
        {"var o = {valueOf: function() { return {}; }, toString: function() { return {}; }};\n"
         "readMissing(0, 0, 0, o);",
         2},
    };
    for (auto [source, line] : cases) {
        ScopedJsContext context{Start(source)};
        // Ends the whole test on a null context, since the code below dereferences it.
        ASSERT_TRUE(context);
        while (TJsRuntime_Tick(runtime, 50) != kTickIdle) {
        }
        TJsValue thrown;
        EXPECT_EQ(TJsContext_GetCompletion(*context, thrown), JsCompletion::Uncaught) << source;
        EXPECT_EQ(context->errorLine, line) << source;
    }
}

TEST_F(ScriptCalls, DoNotCountWaitingForTheHostAsWork) {
    // Far more waits than the loop guard allows steps: none of them is work.
    waitsLeft = 2'000'000;
    ScopedJsContext context{Start("print(waitForHost());")};
    Millis answer = kTickNow;
    int ticks = 0;
    // Each tick enters the native once and uses up one wait. The tick that finds none left prints
    // 42 and answers idle, so it is not counted and the total equals the number of waits. While
    // waiting, the answer must not be kTickNow, which would make the host spin.
    while ((answer = TJsRuntime_Tick(runtime, 50)) != kTickIdle) {
        EXPECT_NE(answer, kTickNow);
        ++ticks;
    }
    EXPECT_EQ(ticks, 2'000'000);
    EXPECT_EQ(output, "42\n");
}

TEST_F(ScriptCalls, KeepWhatScriptsHoldThroughCollectionsAtEveryAllocation) {
    // Set after the fixture has built its globals, so it applies from the compilation in Run
    // onwards. An object the collector fails to reach is then lost at the next allocation instead
    // of once in a while.
    runtime.heap.collectAtEveryAllocation = true;
    // The list holds 0 to 199, so its sum is 199 * 200 / 2 = 19900. The other results cover a
    // variable kept by a closure (7), a temporary inside valueOf during a multiplication (2 * 10 =
    // 20), and a function compiled at run time (1 + 1 = 2).
    EXPECT_EQ(Run("function P(n) { this.n = n; this.next = null; }"
                  "var head = null; for (var i = 0; i < 200; ++i) { var p = new P(i);"
                  "p.next = head; head = p; }"
                  "var sum = 0; for (var q = head; q; q = q.next) sum += q.n; print(sum);"
                  "function outer() { var kept = {v: 7}; return function() { return kept.v; }; }"
                  "var f = outer(); print(f());"
                  "var o = {valueOf: function() { var tmp = {x: 1}; return tmp.x + 1; }};"
                  "print(o * 10);"
                  "print(new Function('a', 'return a + 1')(1));"),
              "19900\n7\n20\n2\n");
}

// With no contexts a tick is idle at once. A script this short must finish within a single tick
// and not ask for another immediately.
TEST_F(ScriptCalls, ShareTheTickAmongRunningContexts) {
    EXPECT_EQ(TJsRuntime_Tick(runtime, 50), kTickIdle);
    ScopedJsContext context{Start("var x = 1;")};
    EXPECT_NE(TJsRuntime_Tick(runtime, 50), kTickNow);
    EXPECT_EQ(context->completion, JsCompletion::Returned);
}

TEST_F(ScriptCalls, DestroyOnlyTheContextsOfTheirOwnEnvironment) {
    TJsEnvironment* other = TJsEnvironment_New(runtime, Charset::Latin1);
    ASSERT_TRUE(other);
    ScopedJsContext mine{Start("for (;;) {}")};
    // Held by a plain pointer because destroying its environment destroys it too; a scoped holder
    // would release it a second time.
    TJsContext* theirs = TJsContext_New(*other);
    ASSERT_TRUE(theirs);
    TJsEnvironment_Destroy(other);
    // The head is mine and nothing follows it, so the other context has been unlinked from the
    // runtime's shared list. The endless script is never ticked, and its context goes out of scope
    // before the fixture destroys the environment.
    EXPECT_EQ(runtime.contexts, mine.get());
    EXPECT_EQ(mine->next, nullptr);
}

}  // namespace

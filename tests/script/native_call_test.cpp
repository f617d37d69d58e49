// Natives called from script that call script in turn, collect garbage, throw, recurse and convert
// host objects, with the whole standard library.
#include <gtest/gtest.h>

#include "script/script.h"
#include "tests/script/script_runner.h"

namespace {

// The first row's comparator makes fifty objects at every call while the native sort is still
// holding the values it orders, so a collection in the middle of the sort must neither free nor
// move them out of its reach. The row whose length is an object with a valueOf puts the same
// strain on reverse.
TEST(NativeCalls, CallBackIntoScriptAndGiveTheirResultsToTheCaller) {
    // An object converts by the hint it is given: o is 'T1+2' through toString and 7 through
    // valueOf, so Math.max(o, 3) is 7, while parseInt wants text and gets NaN from 'T1+2'. An eval
    // called by its name sees the local x; reached through call, it sees the global one.
    const ScriptCase cases[] = {
        {"print([3, 1, 2].sort(function (a, b) { var g = []; for (var i = 0; i < 50; i++)"
         " g[i] = {x: [i]}; return a - b }))",
         "1,2,3"},
        {"print('a-b-c'.replace(/-/g, function (m) { return [m, m].join('') }))", "a--b--c"},
        {"var o = {toString: function () { return 'T' + [1, 2].join('+') },"
         " valueOf: function () { return 7 }};"
         " print(String(o), Number(o), Math.max(o, 3), 'x'.concat(o), parseInt(o))",
         "T1+2 7 7 xT1+2 NaN"},
        {"print(Function.prototype.call.call(function (a) { return this.v + a }, {v: 1}, 2))", "3"},
        {"print(Function.prototype.apply.apply(Math.max, [null, [1, 5, 3]]))", "5"},
        {"print(Math.max.apply(null, [1, 9, 2]), Math.min.call(null, 4, 2))", "9 2"},
        {"var x = 'global'; function f() { var x = 'local'; return [eval('x'),"
         " eval.call(null, 'x'), [1].map ? 0 : 1] } print(f())",
         "local,global,1"},
        {"print(new Function('a', 'b', 'return a * b')(6, 7), new Function()())", "42 undefined"},
        {"print(Array.prototype.join.call({length: {valueOf: function () { return 2 }},"
         " 0: 'p', 1: 'q'}, '/'))",
         "p/q"},
        {"print(Array.prototype.reverse.call({length: {valueOf: function () { var z = [];"
         " for (var i = 0; i < 100; i++) z.push({}); return 2 }}, 0: 1, 1: 2})[0])",
         "2"},
        {"print([[1, 2], [3]].toString(), [{toString: function () { return 'X' }}].join())",
         "1,2,3 X"},
        {"try { String({toString: function () { return {} }, valueOf: function () { return {} }})"
         " } catch (e) { print(e.name) }",
         "TypeError"},
        {"function g() { return [g.arguments.length, Math.max.apply(null, g.arguments),"
         " Array.prototype.join.call(g.arguments, '+')] } print(g(4, 9, 2))",
         "3,9,4+9+2"},
        {"function g() { return g.arguments } print(g.call(null, 1, 2).length, g.arguments,"
         " String(g.apply(null, [7])[0]))",
         "2 null 7"},
    };
    ExpectScripts(cases);
}

// A native's error must reach the try blocks of the script that called it, and an error thrown
// inside a callback must pass through the native to the same place.
TEST(NativeCalls, ThrowIntoTheCallersHandlersAtTheLineOfTheCall) {
    const struct {
        const char* script;
        const char* text;
        int line;
    } cases[] = {
        {"try { (1).toFixed(200) } catch (e) { print(e.name) } finally { print('f') }",
         "RangeError\nf", 0},
        {"try { [2, 1].sort(function () { throw new Error('in') }) } catch (e) {"
         " print(e.message) }",
         "in", 0},
        {"try { 'ab'.replace(/a/, function () { null.x }) } catch (e) { print(e.name) }",
         "TypeError", 0},
        {"var a = 1;\n\n[2, 1].sort(function (x, y) {\n return null.z })",
         "TypeError: object has no properties", 4},
        {"try {\n (1).toFixed(200)\n} finally { print('f') }",
         "f\nRangeError: precision 200 out of range", 2},
        {"function g() {\n return Function.prototype.toString.call({}) }\ng.call(null)",
         "TypeError: called on incompatible Object", 2},
    };
    for (const auto& [script, text, line] : cases) {
        const ScriptOutcome outcome = RunScript(script);
        EXPECT_EQ(outcome.text, text) << script;
        EXPECT_EQ(outcome.errorLine, line) << script;
    }
}

// The recursion here passes through a native at every level, so a limit that counted script
// functions alone could be missed. Exceeding it aborts the script instead of throwing: in the last
// row neither the finally blocks nor the catch gets to run, and 'caught' is not printed.
TEST(NativeCalls, CountTowardsTheFrameLimitWhenTheyRecurse) {
    const ScriptCase cases[] = {
        {"function r() { return r.call(null) } r()", "aborted: too much recursion"},
        {"function r() { return r.apply(null, []) } r()", "aborted: too much recursion"},
        {"function r() { return Function.prototype.call.call(r) } r()",
         "aborted: too much recursion"},
        {"function r() { return 'x'.replace(/x/, r) } r()", "aborted: too much recursion"},
        {"var o = {valueOf: function () { return Math.abs(o) }}; Math.abs(o)",
         "aborted: too much recursion"},
        {"function r() { try { return r.call(null) } finally { } }"
         " try { r() } catch (e) { print('caught') }",
         "aborted: too much recursion"},
    };
    ExpectScripts(cases);
}

// The expected text comes from four nested calls: String(o) sorts [2, 1] and joins it to 12, the
// join gives 12,x, the replacement function returns 4, and call.call(String, 0, o) is String(o)
// once more with 0 as its this value.
TEST(NativeCalls, PrintEverythingOrAbortWhenAnyAllocationFails) {
    ExpectEachFailedAllocationHarmless(
        {"var o = {toString: function () { return [2, 1].sort(function (a, b) { return a - b })"
         " .join('') }}; print(String(o), [o, 'x'].join(), 'a'.replace(/a/, function () {"
         " return Math.max.apply(null, [3, 4]) }), Function.prototype.call.call(String, 0, o))",
         "12 12,x 4 12"});
}

// A host object that has no toString or valueOf and converts to its class name, as the DOM's do.
std::string_view HostClassName(const TJsObject&) {
    return "Host";
}

// Answers true without running script or looking at the hint; the rows below then see the text
// [object Host].
bool ConvertsWithoutACall(TJsContext&, TJsObject&, JsHint, int) {
    return true;
}

const TJsClass kHostClass{.className = HostClassName, .defaultValue = ConvertsWithoutACall};

// The counter n shows whether a native starts over after it has met the host object: a second pass
// would run toString again and print 2. In the first row n is read before print turns the sorted
// array into text, so it counts only the sort's conversions.
TEST(NativeCalls, ConvertAHostObjectWithoutACallAndGoOnWhereTheyWere) {
    const ScriptCase cases[] = {
        // Each object is converted once, and each value keeps its own key.
        {"var n = 0, o = {toString: function () { n++; return 'A' }};"
         " print(['B', host, o].sort(), n)",
         "A,B,[object Host] 1"},
        {"var n = 0, o = {toString: function () { n++; return 'o' }}; print([1, o].join(host), n)",
         "1[object Host]o 1"},
        {"var n = 0, o = {toString: function () { n++; return 'o' }};"
         " print(String.prototype.concat.call(host, o, host), n)",
         "[object Host]o[object Host] 1"},
        {"print(String(host), host + 1, Math.max(host), 'x'.concat(host))",
         "[object Host] [object Host]1 NaN x[object Host]"},
    };
    // Every row gets an environment of its own, so no n, o or host is left over from the row
    // before.
    for (const auto& [script, expected] : cases) {
        ScriptEnvironment environment;
        ASSERT_TRUE(environment.ready()) << environment.failure;
        TJsContext& context = environment.context();
        // Declared after the environment, the lock is destroyed before it.
        const JsLocked host = TJsObject_New(context, JsLevel::Environment, kHostClass, nullptr);
        ASSERT_TRUE(host);
        ASSERT_TRUE(TJsObject_PutByName(context, *environment.environment().global, "host",
                                        TJsValue::Object(*host)));
        EXPECT_EQ(environment.run(script).text, expected) << script;
    }
}

}  // namespace

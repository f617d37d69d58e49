// The variables, arguments and calls of functions as scripts see them, whether a call keeps its
// variables in its frame or in an object, and the array and string methods that take ints and
// elements by quicker ways.
#include <gtest/gtest.h>

#include <string>

#include "base/memory.h"
#include "script/script.h"
#include "tests/script/script_runner.h"

namespace {

// A row pairs a script with the text it must print. Variables belong to one call: f(1) and f(2)
// make two a's, so p[1](9) leaves q[0]() at 2. A loop opens no scope, so the pushed functions
// share one i, which is 3 by then, and 3 + 3 gives 6. Inner functions are set before the first
// statement runs, yet var g = 1 still overwrites function g when its assignment is reached. Of two
// parameters with one name the last wins, even without an argument.
TEST(ScriptVariables, StayOneVariableForEveryFunctionThatReachesThem) {
    const ScriptCase cases[] = {
        // Closures that outlive the call see the latest value and change it for each other.
        {"function f(a) { var g = function () { return a }; a = 5; return g } print(f(1)())", "5"},
        {"function f(a) { return [function () { return a }, function (v) { a = v }] }"
         " var p = f(1), q = f(2); p[1](9); print(p[0](), q[0]())",
         "9 2"},
        {"function f() { var n = 0; return function () { return ++n } } var c = f(); c();"
         " print(c(), f()())",
         "2 1"},
        {"function f() { var r = []; for (var i = 0; i < 3; i++) r.push(function () { return i });"
         " return r[0]() + r[2]() } print(f())",
         "6"},
        // A function is there before the statement that declares it, and beats a var of its name.
        {"function f() { return g(); function g() { return 'g' } } print(f())", "g"},
        {"function f(x) { var x; function x() {} return typeof x } print(f(1))", "function"},
        {"function f() { var g = 1; function g() {} return g } print(f())", "1"},
        {"function f(a, a) { return a } print(f(1, 2), f(1))", "2 undefined"},
        {"function f() { var f = 3; return f } print(f(), typeof f)", "3 function"},
        {"var g = function f(n) { return n ? f(n - 1) + 1 : 0 }; print(g(5))", "5"},
        {"var g = function f() { var f = 2; return f }; print(g())", "2"},
        // Variables of a call cannot be deleted; names never declared have no type.
        {"function f(a) { var b = 1; return [delete a, delete b, a, b, typeof nothing] }"
         " print(f(2))",
         "false,false,2,1,undefined"},
        {"function f() { try { return nothing } catch (e) { return e.name } } print(f())",
         "ReferenceError"},
    };
    ExpectScripts(cases);
}

// A passed argument and its parameter are one variable, so a write through either, by =, ++ or +=,
// shows in the other. In f(1), b got no argument, so b and arguments[1] end apart as 7 and 8.
// Deleting arguments[0] cuts the link: the 2 stored there afterwards leaves a at 1. f.arguments is
// the object of the running call, which lets an inner function change a.
TEST(ScriptVariables, ShareArgumentsWithTheParametersBothWays) {
    const ScriptCase cases[] = {
        {"function f(a) { arguments[0] = 7; return a } print(f(1))", "7"},
        {"function f(a) { a++; return arguments[0] } print(f(1))", "2"},
        {"function f(a) { a += 'x'; return arguments[0] } print(f('y'))", "yx"},
        // A parameter without an argument is not shared.
        {"function f(a, b) { b = 7; arguments[1] = 8; return b + ' ' + arguments[1] } print(f(1))",
         "7 8"},
        {"function f(a) { return arguments.length + ' ' + arguments[2] } print(f(), f(1, 2, 3))",
         "0 undefined 3 3"},
        {"function f(a) { var g = function () { f.arguments[0] = 'set' }; g(); return a }"
         " print(f(5))",
         "set"},
        {"function f(a) { delete arguments[0]; arguments[0] = 2; return a } print(f(1))", "1"},
        {"function f(a) { var arguments = 1; return arguments + a } print(f(1))", "2"},
    };
    ExpectScripts(cases);
}

// Eval and with look names up while the script runs, so inner functions must find the variables of
// the calls around them by name. A var inside with is declared for the function, but its
// assignment goes to the object that has the name: v stays undefined and o.v becomes 9. An int
// that eval writes must widen like any other: 2147483647 after i++ is 2147483648, plus x, which is
// 1, prints 2147483649.
TEST(ScriptVariables, AreReachedByEvalAndWithFromEveryInnerFunction) {
    const ScriptCase cases[] = {
        {"function f(a) { function g() { eval('a = 6') } g(); return a } print(f(1))", "6"},
        {"function f(a) { function g() { return eval('a') } a = 8; return g() } print(f(1))", "8"},
        {"function f(a) { function g() { with ({a: 2}) return a } return g() + a } print(f(1))",
         "3"},
        {"function f(a) { var o = {v: 1}; with (o) { var v = 9 } return v + ' ' + o.v }"
         " print(f(1))",
         "undefined 9"},
        // Eval reached under another name runs in the variables of the function that calls it,
        // and those of the functions around that one.
        {"var e = eval, x = 'global'; function f() { var x = 1; function g() { return e('x') }"
         " return g() } print(f())",
         "1"},
        {"var e = eval, x = 'global'; function f() { var x = 1; (function () { e('x = 2') })();"
         " return x } print(f(), x)",
         "2 global"},
        {"var e = eval; function f(x) { var get = function () { return e('x') }; x = 3;"
         " return get } print(f(1)())",
         "3"},
        {"var e = eval; function f(x) { var i = 5; e('i = 2147483647'); i++; return i + x }"
         " print(f(1))",
         "2147483649"},
        {"var e = eval; function f() { var x = 1; with ({x: 3}) return e('x') } print(f())", "3"},
    };
    ExpectScripts(cases);
}

// A function whose functions inside name none of its variables keeps them in slots; eval code that
// those functions run, under any name, still reads and writes them, during the call and after.
TEST(ScriptVariables, StayOneVariableForEvalCodeThatInnerFunctionsRun) {
    // These rows would show a second copy of a variable, one that the call goes on using after
    // eval code has changed the other. set(5) stores 5, x++ makes 6, set(x * 2) stores 12, and the
    // call must return that 12. Calls of one function must not be mixed up either: in f(2) each g
    // reads the n of its own call, innermost first, which prints 0 1 2.
    const ScriptCase cases[] = {
        {"var e = eval; function f(x) { var y = 2; return function () { return e('x + y') } }"
         " print(f(1)())",
         "3"},
        {"var e = eval; function f() { var n = 1; return [function () { e('n++') },"
         " function () { return e('n') }] } var p = f(); p[0](); p[0](); print(p[1]())",
         "3"},
        {"var e = eval; function f(a, a) { return function () { return e('a') } }"
         " print(f(1, 2)(), f(1)())",
         "2 undefined"},
        // Each call has its own, whether it has ended or still waits for the one it made.
        {"var e = eval; function f(n) { var g = function () { return e('n') };"
         " return n ? f(n - 1) + ' ' + g() : g() } print(f(2))",
         "0 1 2"},
        {"var e = eval; function f(n, up) { var own = function () { return e('n') };"
         " return n == 0 ? up() + ' ' + own() : f(n - 1, own) } print(f(1, null))",
         "1 0"},
        // The call goes on with what eval code wrote, and eval code sees what the call wrote.
        {"var e = eval; function f() { var x = 1; var set = function (v) { e('x = ' + v) };"
         " set(5); x++; set(x * 2); return x } print(f())",
         "12"},
        {"var e = eval; function f() { var i, s = 0, peek = function () { return e('i') };"
         " for (i = 0; i < 3; i++) s += peek(); return s + ' ' + i } print(f())",
         "3 3"},
        {"var e = eval; function f() { var x = 1; var g = function () { return e('x') };"
         " return [g(), (x = 2, g()), (e('x = 3'), x)] } print(f())",
         "1,2,3"},
        {"var e = eval; function f() { var x = 1;"
         " var h = (function () { return e('(function () { return x })') })(); x = 6; return h() }"
         " print(f())",
         "6"},
        // Catch and with scopes between, and functions two levels down.
        {"var e = eval; function f() { var x = 1; try { throw 0 } catch (c) {"
         " (function () { e('x = c + 7') })() } return x } print(f())",
         "7"},
        {"var e = eval; function f() { var x = 1; return function () { with ({y: 2})"
         " return e('x + y') } } print(f()())",
         "3"},
        {"var e = eval; function f() { var x = 1; (function () { (function () { e('x = 5') })() "
         "})();"
         " return x } print(f())",
         "5"},
        {"var e = eval; function f() { var x = 'f'; function g() { var y = 'g';"
         " return function () { return e('x + y') } } return g() } print(f()())",
         "fg"},
        // What eval code declares is the inner function's, and only that can be deleted.
        {"var e = eval; function f() { var x = 1; function g() { e('var x = 2; var y = 3');"
         " return x + y } return g() + ' ' + x + ' ' + typeof y } print(f())",
         "5 1 undefined"},
        {"var e = eval; function f() { var x = 1; return function () { e('var z = 4');"
         " return [e('delete x'), e('x'), e('delete z'), e('typeof z')] } } print(f()())",
         "false,1,true,undefined"},
        {"var e = eval; function f(a) { var g = function () { f.arguments[0] = 9; return e('a') };"
         " return g() + a } print(f(4))",
         "18"},
        {"var e = eval, keep; function f() { var x = 3; keep = function () { return e('x') };"
         " throw 0 } try { f() } catch (c) {} print(keep())",
         "3"},
    };
    ExpectScripts(cases);
}

// A catch variable has a scope of its own, while a var in the clause is declared for the function.
// In catch (x) { var x = 2 } the 2 goes to the catch variable and the function's x stays
// undefined. With x on Object.prototype, the lookup stops at the catch object, which inherits x;
// the put lands there, so the function's x is still 1 and the prototype's still 'p'.
TEST(ScriptVariables, NameCatchAndLoopVariablesAsTheirStatementsSay) {
    const ScriptCase cases[] = {
        {"function f() { var e = 1; try { throw 2 } catch (e) { e = 3 } return e } print(f())",
         "1"},
        {"function f() { try { throw 9 } catch (x) { var x = 2 } return x } print(f())",
         "undefined"},
        {"function f() { var e = 1; try { throw 2 } catch (e) { var g = function () { return e } }"
         " return g() + ' ' + e } print(f())",
         "2 1"},
        // The object of a catch clause has Object.prototype behind it, which takes the writes.
        {"Object.prototype.x = 'p'; function f() { var x = 1; try { throw 0 } catch (e) { x = 5 }"
         " return x + Object.prototype.x } print(f())",
         "1p"},
        {"function f() { var k, s = ''; for (k in {a: 1, b: 2}) s += k; return s + k } print(f())",
         "abb"},
        {"function f(a) { for (a in {p: 1}) ; return a + arguments[0] } print(f(1))", "pp"},
        {"function f() { var k = 'z'; for (k in {}) ; return k } print(f())", "z"},
    };
    ExpectScripts(cases);
}

// A step that leaves the range -2147483648 to 2147483647 must carry on as a double instead of
// wrapping. That goes for ++ and --, for products such as 46341 * 46341, and for negating
// -2147483648 or dividing it by -1. The loops cross the edge both ways: up from 2147483640 in ten
// steps, and down from 2 to -2147483646 and then -3221225470.
TEST(ScriptVariables, WidenIntsInSlotsToNumbers) {
    // An int has no negative zero, so a result of -0 must be kept as a double; dividing 1 by it
    // shows the sign. 0 * -5, -5 % 5 and -0 - 0 are -0, but -0 + 0 is +0, and so is -0 after ++
    // and --.
    const ScriptCase cases[] = {
        {"function f() { var i = 2147483647, j = -2147483648; i++; j--; return [i, j] } print(f())",
         "2147483648,-2147483649"},
        {"function f() { var i = 2147483647; i += 1; var j = 1; return [i, j + 2147483647,"
         " j - 2147483647 - 2147483650] } print(f())",
         "2147483648,2147483648,-4294967296"},
        {"function f() { var i = -2147483648, j = -1; return [-i, i * j, i / j, 46341 * 46341] }"
         " print(f())",
         "2147483648,2147483648,2147483648,2147488281"},
        {"function f() { var i = 9007199254740992, j = 4294967295; i++; j++; return i + ' ' + j }"
         " print(f())",
         "9007199254740992 4294967296"},
        {"function f() { var s = 0; for (var i = 2147483640; i < 2147483650; i++) s++;"
         " return s + ' ' + i } print(f())",
         "10 2147483650"},
        {"function f() { var i = 2; for (; i > -2147483650; i -= 1073741824) ; return i }"
         " print(f())",
         "-3221225470"},
        // Negative zero survives where it must and not where it must not.
        {"function f() { var z = 0, m = -0, n = -5; return [1 / -z, 1 / (z * n), 1 / (m + m),"
         " 1 / (m + 0), 1 / (m - 0), 1 / (n % 5)] } print(f())",
         "-Infinity,-Infinity,-Infinity,Infinity,-Infinity,-Infinity"},
        {"function f() { var m = -0; m++; m--; var z = 0; z *= -1; return [1 / m, 1 / z] }"
         " print(f())",
         "Infinity,-Infinity"},
        {"function f() { var a = NaN, b, c = null, d = '1', e = 0.5; a++; b++; c++; d++; e++;"
         " return [a, b, c, d, typeof d, e] } print(f())",
         "NaN,NaN,1,2,number,1.5"},
        {"function f() { var x = '1'; x = x + 1; var y = 5; y = y + '1'; y = y - 1; return [x, y] }"
         " print(f())",
         "11,50"},
        {"function f() { var i = 5, s = ''; s += i++; s += ++i; var j = 1; j = j++; return s + i + "
         "j"
         " } print(f())",
         "5771"},
        {"function f() { var i = 0, s = ''; for (i = 0; i < 3; i++) { s += i; (function () {"
         " i += 0.5 })() } return s } print(f())",
         "01.5"},
    };
    // In the last row the inner function adds 0.5 within the loop, so i goes 0, 0.5, 1.5, 2, 3:
    // the loop must cope with a counter that stops being an int after its first turn.
    ExpectScripts(cases);
}

// A compound assignment must match its plain operator followed by a store, and its value is what
// was stored: (x += 2) * 10 uses 3 and gives 30. -5 >>>= 28 works on unsigned 32 bits and leaves
// the top four, 15. In the eval row x goes from 1 to 3, eval makes it 13, and the last += has to
// start from that 13 to reach 16.
TEST(ScriptVariables, TakeCompoundAssignmentsAsTheirOperatorsAndStores) {
    const ScriptCase cases[] = {
        {"function f() { var a = 5, b = 5, c = 5, d = 5, e = 5, g = 5, h = 5, i = 5, j = 5, k = 5,"
         " l = -5; a += 3; b -= 3; c *= 3; d /= 2; e %= 3; g <<= 3; h >>= 1; i &= 3; j |= 3;"
         " k ^= 3; l >>>= 28; return [a, b, c, d, e, g, h, i, j, k, l] } print(f())",
         "8,2,15,2.5,2,40,2,1,7,6,15"},
        {"function f() { var s = 'a', n = 1, t = 2, u = 0.5; s += 1; n += 'b'; t += t; u += u;"
         " return [s, n, t, u] } print(f())",
         "a1,1b,4,1"},
        {"function f() { var x = 1, y = 2; var z = (x += 2) * 10; y += x; return [x, y, z] }"
         " print(f())",
         "3,5,30"},
        {"function f() { var x = 2147483647; x += 1; var y = -0; y -= 0; return [x, 1 / y] }"
         " print(f())",
         "2147483648,-Infinity"},
        {"function f() { var x = {valueOf: function () { return 4 }}; x += 1; var y = 1;"
         " y += {valueOf: function () { return 2 }}; return [x, y] } print(f())",
         "5,3"},
        // After an inner function's eval has taken the variables into an activation.
        {"function f() { var x = 1; var g = function () { return eval('x += 10') }; x += 2;"
         " g(); x += 3; return x } print(f())",
         "16"},
        {"function f() { var x = 1; for (var i = 0; i < 5; i++) x += i; return x } print(f())",
         "11"},
    };
    ExpectScripts(cases);
}

// The left operand is read before the right side runs, even if that changes the same variable. In
// x += g() the 1 is read, g sets x to 10 and returns 1, and 1 + 1 = 2 overwrites the 10. Reading x
// late would give 11, which is right only for g() + x. A valueOf run by the operator counts as the
// right side too.
TEST(ScriptVariables, ReadTheLeftOfAnAssignmentBeforeItsRightSideRuns) {
    const ScriptCase cases[] = {
        {"function f() { var x = 1; function g() { x = 10; return 1 } x += g(); return x }"
         " print(f())",
         "2"},
        {"function f() { var x = 1; function g() { x = 10; return 1 } x = x + g(); return x }"
         " print(f())",
         "2"},
        {"function f() { var x = 1; function g() { x = 10; return 1 } x = g() + x; return x }"
         " print(f())",
         "11"},
        {"function f() { var x = 's'; function g() { x = 10; return 1 } x -= g(); return x }"
         " print(f())",
         "NaN"},
        {"function f() { var x = 1, o = {valueOf: function () { x = 100; return 1 }}; x += o;"
         " return x } print(f())",
         "2"},
        {"function f() { var x = 0; function g() { x = 10; return 2 } return [x < g(), x - g()] }"
         " print(f())",
         "true,8"},
    };
    ExpectScripts(cases);
}

// Missing arguments read as undefined, which join prints as nothing, and arguments.length counts
// what was passed: 1, 5 and 0 in the call and apply row. new yields the fresh object unless the
// constructor returns an object, so return 5 is ignored and {z: 1} takes over. A this of null
// becomes the global object, and 5 is wrapped in an object.
TEST(ScriptVariables, CallWithAnyNumberOfArgumentsAndAsConstructors) {
    const ScriptCase cases[] = {
        {"function P(a, b) { this.a = a; this.b = b } var o = new P(1); print(o.a, o.b)",
         "1 undefined"},
        {"function P(a) { var v = a; this.get = function () { return v }; return 5 }"
         " var o = new P(1), p = new P(2); print(o.get(), p.get())",
         "1 2"},
        {"function P(a) { this.a = a; return {z: 1} } var o = new P(1); print(o.a, o.z)",
         "undefined 1"},
        {"function f(a, b, c) { return [a, b, c, arguments.length, this.v] }"
         " print(f.call({v: 3}, 1), f.apply({v: 4}, [1, 2, 3, 4, 5]), f.apply({v: 5}))",
         "1,,,1,3 1,2,3,5,4 ,,,0,5"},
        {"function f(a) { return a } print(f.apply(null, [1, 2, 3]), f.call(null, 4, 5, 6))",
         "1 4"},
        {"function f() { return this } print(f.call(null) === this, typeof f.call(5))",
         "true object"},
        // No getters nor setters of later editions.
        {"print(typeof {}.__defineGetter__, typeof Object.defineProperty)", "undefined undefined"},
    };
    ExpectScripts(cases);
}

// The limit must hold for both bodies, the second of which has an eval call that could name any
// variable. With a as n and b as n + 1, a - b + 1 is 0, so the sum stays 0 at any depth; a call
// that came back to another call's variables would upset it.
TEST(ScriptVariables, RecurseToTheFrameLimitAndNoFurther) {
    constexpr int kFarBelowTheLimit = 1000;
    constexpr int kBeyondTheLimit = 2000;
    for (const char* body :
         {"return n ? f(n - 1) + a - b + 1 : 0", "eval(''); return n ? f(n - 1) + a - b + 1 : 0"}) {
        ScriptEnvironment scripts;
        ASSERT_TRUE(scripts.ready()) << scripts.failure;
        const std::string function =
            std::string{"function f(n) { var a = n, b = n + 1; "} + body + " } ";
        EXPECT_EQ(
            scripts.run(function + "print(f(" + std::to_string(kFarBelowTheLimit) + "))").text, "0")
            << body;
        scripts.printed.text.clear();
        // Running out of frames aborts the script rather than throwing something it can handle: if
        // the finally block ran, its text would show up here.
        EXPECT_EQ(scripts
                      .run(function + "try { f(" + std::to_string(kBeyondTheLimit) +
                           ") } finally { print('not reached') }")
                      .text,
                  "aborted: too much recursion")
            << body;
        scripts.printed.text.clear();
        // The environment must still work after the abort. f is left from the earlier runs, and
        // f(3) would fail if the frames of the aborted calls still counted.
        EXPECT_EQ(scripts.run("print(f(3))").text, "0") << body;
    }
}

// The first script makes objects, arrays, closures, arguments and strings, so that a failure can
// fall in many places; unharmed it gives 3 + 1 = 4, then 2, then the 'b' of 'abc'. In the second,
// f(1, true) runs eval during the call and again after it, f(3) only after it: 3 + 5 = 8.
TEST(ScriptVariables, EndACallWhoseAllocationFailsWithoutHarm) {
    const ScriptCase cases[] = {
        {"function P(a) { this.a = a } function f(a, b) { var o = new P(a + b), r = [];"
         " var g = function () { return o.a + arguments.length }; r.push(g.apply(null, [a]),"
         " f2.call(null, b, 1), 'abc'.charAt(a)); return r.join() } function f2(x) { return x }"
         " print(f(1, 2))",
         "4,2,b"},
        // The variables of calls in slots move for eval code, while the call runs and after.
        {"var e = eval; function f(x, now) { var y = 2, g = function () { return e('x + y') };"
         " if (now) g(); return g } print(f(1, true)() + f(3)())",
         "8"},
    };
    for (const ScriptCase& row : cases)
        ExpectEachFailedAllocationHarmless(row);
}

// A hole is not an element that holds undefined: a read goes on to Array.prototype and
// Object.prototype, so 'p' shows in a[1], in join and as 1 in a. Push stores on the array itself
// and leaves the prototype's element alone. '01', -1 and 1.5 are plain property names, not
// indexes, and do not change length.
TEST(ScriptArrays, ReadAndPushThroughThePrototypeChain) {
    const ScriptCase cases[] = {
        {"Array.prototype[1] = 'p'; var a = [0, , 2]; print(a[1], 1 in a, a.length, a.join())",
         "p true 3 0,p,2"},
        {"Object.prototype[1] = 'o'; function f() { var a = [0, , 2]; return a[1] + a[3] }"
         " print(f())",
         "oundefined"},
        {"Array.prototype[0] = 'p'; var a = []; print(a[0], a.push(5), a[0], Array.prototype[0])",
         "p 1 5 p"},
        {"var a = [1, , 3]; print(a[1], 1 in a, a[5], a[-1], a['1'], a[1.5], a['01'])",
         "undefined false undefined undefined undefined undefined undefined"},
        {"var a = [1, 2]; a[-1] = 'n'; a['01'] = 'z'; print(a[-1], a.length, a[1])", "n 2 2"},
        {"var a = [1, 2, 3]; delete a[1]; print(a[1], 1 in a, a.length, a)",
         "undefined false 3 1,,3"},
        {"function A() {} A.prototype = []; var x = new A; print(x.push(1, 2), x.length, x[1])",
         "2 2 2"},
    };
    ExpectScripts(cases);
}

// A store must come out the same whether the element exists, is a hole or lies past the end. a[5]
// = 6 on three elements makes length 6 with holes at 3 and 4, printed as 1,9,3,,,6. Other objects
// keep their own rules: arguments[0] = 9 changes p, and characters of a String object cannot be
// written, so s[0] stays 'a'.
TEST(ScriptArrays, StoreElementsInPlaceAndBeyondAsPutsDo) {
    const ScriptCase cases[] = {
        {"function f() { var a = [0, 0, 0], o = {0: 'x'}, v = 7; a[1] = v; a[2] = 'c'; o[0] = v;"
         " var b = (a[0] = 4) + 1; return [a, o[0], b] } print(f())",
         "4,7,c,7,5"},
        {"function f() { var a = [1, 2, 3], i = 1; delete a[i]; a[i] = 9; a[5] = 6;"
         " return [a.length, a[1], a.join()] } print(f())",
         "6,9,1,9,3,,,6"},
        {"function f() { var a = []; for (var i = 0; i < 4; i++) a[i] = i * i; a[i - 1] = a;"
         " return [a.length, a[2], a[3] === a] } print(f())",
         "4,4,true"},
        {"function f(p) { arguments[0] = 9; var s = new String('ab'); s[0] = 'x'; s[0] = 'y';"
         " return [p, s[0]] } print(f(1))",
         "9,a"},
        {"var a = [1, 2], k = 0; a[k] = 'g'; a[1] = k; print(a)", "g,0"},
    };
    ExpectScripts(cases);
}

// Push takes any object, converts its length to a number ('3' is 3, a missing one 0), stores from
// there and writes the new length back. A plain object may pass 4294967295, an array may not. On a
// full array the element is stored first, under a name that is no index, and only setting the
// length throws, so 'x' is there although length is unchanged.
TEST(ScriptArrays, PushOntoArrayLikesAndUpToTheLargestLength) {
    const ScriptCase cases[] = {
        {"var o = {length: 2, 0: 'a', 1: 'b', push: Array.prototype.push};"
         " print(o.push('c'), o.length, o[2])",
         "3 3 c"},
        {"var o = {}; print(Array.prototype.push.call(o, 1, 2), o.length, o[1])", "2 2 2"},
        {"var o = {length: '3'}; print(Array.prototype.push.call(o, 'x'), o[3])", "4 x"},
        {"var o = {length: 4294967295}; print(Array.prototype.push.call(o, 'x'), o[4294967295])",
         "4294967296 x"},
        {"var a = [1]; a.length = 4294967295; print(a.length, a[0], a.push())",
         "4294967295 1 4294967295"},
        {"var a = []; a.length = 4294967295; try { a.push('x') } catch (e) {"
         " print(e.name, a.length, a[4294967295]) }",
         "RangeError 4294967295 x"},
        {"var a = []; try { a.length = 4294967296 } catch (e) { print(e.name, a.length) }",
         "RangeError 0"},
    };
    ExpectScripts(cases);
}

// Positions are clamped as numbers, not cut to 32 bits: 4294967297 cut that way would be 1, and
// charAt would give 'b' instead of an empty string. Fractions are dropped towards zero and NaN
// counts as 0, except in lastIndexOf, where NaN means the end of the string.
TEST(ScriptStrings, TakeIntArgumentsAtAndBeyondTheEdges) {
    // The limit of split is the one argument here that does wrap to unsigned 32 bits: -1 becomes
    // 4294967295 and cuts nothing off, while 4294967297 becomes 1 and leaves only a.
    const ScriptCase cases[] = {
        {"var s = 'abc'; print([s.charAt(-1), s.charAt(3), s.charAt(NaN), s.charAt(Infinity),"
         " s.charAt(2147483648), s.charAt(4294967297), s.charAt(-0.5), s.charAt('1')].join('|'))",
         "||a||||a|b"},
        {"var s = 'abc'; print(s.charCodeAt(-1), s.charCodeAt(3), s.charCodeAt(NaN),"
         " s.charCodeAt(2.9), s.charCodeAt(4294967296))",
         "NaN NaN 97 99 NaN"},
        {"var s = 'abcdef'; print([s.substring(-1, 2), s.substring(4, 1), s.substring(NaN, 2),"
         " s.substring(2, Infinity), s.substring(2147483648), s.substring(4294967297, "
         "0)].join('|'))",
         "ab|bcd|ab|cdef||abcdef"},
        {"var s = 'abcdef'; print([s.substr(-2), s.substr(1, -1), s.substr(2, 2147483648),"
         " s.substr(-2147483648, 2), s.substr(1, Infinity)].join('|'))",
         "ef||cdef|ab|bcdef"},
        {"var s = 'abcdef'; print([s.slice(-2), s.slice(2, -1), s.slice(-2147483648),"
         " s.slice(2147483647), s.slice(0, -2147483648)].join('|'))",
         "ef|cde|abcdef||"},
        {"var s = 'abcabc'; print(s.indexOf('b', -5), s.indexOf('b', 2147483648),"
         " s.indexOf('', 100), s.lastIndexOf('b', -1), s.lastIndexOf('b', NaN),"
         " s.lastIndexOf('b', 2))",
         "1 -1 6 -1 4 1"},
        {"var a = [1, 2, 3]; print([a.slice(-1), a.slice(NaN), a.slice(-Infinity, 1),"
         " a.slice(2147483648), a.slice(1, 2147483648), a.slice(-2147483649)].join('|'))",
         "3|1,2,3|1||2,3|1,2,3"},
        {"var a = [1, 2, 3]; print(a.splice(1, -5) + '|' + a.splice(1, Infinity) + '|' + a)",
         "|2,3|1"},
        {"var s = 'a,b,c'; print(s.split(',', 2), s.split(',', 0).length, s.split(',', -1),"
         " s.split(',', 4294967297))",
         "a,b 0 a,b,c a"},
    };
    ExpectScripts(cases);
}

}  // namespace

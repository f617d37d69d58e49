// Statements and operators as scripts see them, run through a real environment.
#include <gtest/gtest.h>

#include <string>

#include "script/heap/object.h"
#include "tests/script/script_runner.h"

namespace {

TEST(ScriptStatements, RunEachKindOfStatement) {
    const ScriptCase cases[] = {
        {"var a = 1, b; print(a, b)", "1 undefined"},
        {"if (0) print('then'); else print('else')", "else"},
        {"var i = 0; while (i < 3) i++; print(i)", "3"},
        {"var i = 0; do i++; while (i < 0); print(i)", "1"},
        {"var s = ''; for (var i = 0; i < 5; i++) { if (i == 1) continue; if (i == 4) break; "
         "s += i } print(s)",
         "023"},
        {"var s = 0, i = 0; do { i++; if (i % 2) continue; s += i } while (i < 6); print(s)", "12"},
        {"outer: for (var i = 0; i < 3; i++) for (var j = 0; j < 3; j++) { if (j == 1) continue "
         "outer; if (i == 2) break outer; print(i, j) }",
         "0 0\n1 0"},
        {"block: { print(1); break block; print(2) } print(3)", "1\n3"},
        {"switch (2) { case 1: print(1); case 2: print(2); case 3: print(3); break; default: "
         "print('d') }",
         "2\n3"},
        {"switch ('x') { case 1: print(1); default: print('d'); case 2: print(2) }", "d\n2"},
        {"switch (3) { case 1: print(1) }; print('none')", "none"},
        {"var o = {a: 1}; with (o) { a = 2; b = 3 } print(o.a, typeof o.b, b)", "2 undefined 3"},
        {"function f() { return 1 } print(f(), typeof g); var g", "1 undefined"},
        {"print(h()); function h() { return 'hoisted' }", "hoisted"},
        {";;; {} print('empty')", "empty"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, EnumerateEachNameOnce) {
    const ScriptCase cases[] = {
        {"var o = {a: 1, b: 2}, s = ''; for (var k in o) s += k + o[k]; print(s)", "a1b2"},
        {"function P() {} P.prototype.x = 1; P.prototype.y = 2; var o = new P; o.x = 3; "
         "var s = ''; for (var k in o) s += k; print(s)",
         "xy"},
        {"var a = [5, 6], s = ''; for (var i in a) s += i; print(s)", "01"},
        {"var o = {}; for (o.k in {p: 1}) ; print(o.k)", "p"},
        {"for (var k in null) print(k)", "TypeError: object has no properties"},
        {"var n = 0; for (var k in {a: 1, b: 2, c: 3}) { if (k == 'b') break; n++ } print(n)", "1"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, CatchAndFinallyInEveryOrder) {
    const ScriptCase cases[] = {
        {"try { throw 1 } catch (e) { print('caught', e) }", "caught 1"},
        {"try { print('try') } catch (e) { print('no') } finally { print('finally') }",
         "try\nfinally"},
        {"function f() { try { return 'try' } finally { print('finally') } } print(f())",
         "finally\ntry"},
        {"function f() { try { return 1 } finally { throw 2 } } try { f() } catch (e) { print(e) "
         "}",
         "2"},
        {"function f() { try { throw 1 } finally { return 2 } } print(f())", "2"},
        {"for (var i = 0; i < 3; i++) { try { if (i == 1) break } finally { print('f', i) } }",
         "f 0\nf 1"},
        {"try { try { throw 'in' } finally { print('inner') } } catch (e) { print('outer', e) }",
         "inner\nouter in"},
        {"try { throw 1 } catch (e) { try { throw 2 } catch (e) { print(e) } print(e) }", "2\n1"},
        {"var e = 'outside'; try { throw 1 } catch (e) { } print(e)", "outside"},
        {"function f() { throw new Error('deep') } function g() { f() } try { g() } catch (e) { "
         "print(e.message) }",
         "deep"},
        {"try { undefinedName } catch (e) { print(e.name) }", "ReferenceError"},
        {"throw 'plain'", "uncaught plain"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, LeaveBlocksOnEveryWayOut) {
    const ScriptCase cases[] = {
        {"outer: for (var a in {x: 1, y: 2}) { for (var b in {p: 1}) { with ({}) { break outer; "
         "} } } print(a, b)",
         "x p"},
        {"var s = ''; outer: for (var a in {x: 1, y: 2}) { for (var b in {p: 1, q: 2}) { s += a "
         "+ b; continue outer } } print(s)",
         "xpyp"},
        {"for (var k in {a: 1}) { try { break } finally { print('finally', k) } } print('after')",
         "finally a\nafter"},
        {"var o = {v: 'with'}, v = 'global'; function f() { with (o) { return v } } "
         "print(f(), v)",
         "with global"},
        {"try { for (var k in {a: 1}) with ({}) throw 'out' } catch (e) { print(e, typeof k) }",
         "out string"},
        {"var bad = {valueOf: function () { throw 'conversion' }}; try { bad * 2 } catch (e) { "
         "print(e) } print('on')",
         "conversion\non"},
        {"function f() { for (var k in {a: 1, b: 2}) return k } print(f(), f())", "a a"},
        {"var y = 1; var x =\n++y; print(x, y)", "2 2"},
        {"var i = 0; switch (1) { case 1: while (true) { if (++i > 2) break; } print('loop', i) "
         "}",
         "loop 3"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, CallWithTheRightThis) {
    const ScriptCase cases[] = {
        {"var o = {n: 5, f: function () { return this.n }}; print(o.f(), o['f']())", "5 5"},
        {"var n = 'global'; function f() { return this.n } print(f())", "global"},
        {"function outer() { function inner() { return this } return inner() } "
         "print(outer() === this)",
         "true"},
        {"var o = {f: function () { return this }}; print((o.f)() === o)", "true"},
        {"var f = function () { return typeof this }; print((0, f)())", "object"},
        {"function F(x) { this.x = x } var o = new F(3); print(o.x, o instanceof F)", "3 true"},
        {"function F() { return 1 } print(typeof new F)", "object"},
        {"function F() { return [1] } print(new F().length)", "1"},
        {"var fact = function f(n) { return n ? n * f(n - 1) : 1 }; print(fact(5), typeof f)",
         "120 undefined"},
        {"function f(a, b) { return arguments.length + ':' + b } print(f(1), f(1, 2, 3))",
         "1:undefined 3:2"},
        {"function add(a) { return function (b) { return a + b } } print(add(2)(3))", "5"},
        {"print((function () { return this }).call(null) === this)", "true"},
    };
    ExpectScripts(cases);
}

// A call's variables go as the call ends unless something still reaches them. Each row keeps them
// in another way, and collects at every allocation, so that variables freed too soon are read after
// they went.
TEST(ScriptStatements, KeepTheVariablesOfACallWhileAnythingReachesThem) {
    const ScriptCase cases[] = {
        {"function f(a) { return function () { return a } } var g = f('closure'); reuse(); "
         "print(g())",
         "closure"},
        {"var kept; function f(a) { kept = arguments } f('arguments'); reuse(); print(kept[0])",
         "arguments"},
        {"var kept; function f(a) { kept = arguments; arguments = 1 } f('overwritten'); reuse();"
         " print(kept[0])",
         "overwritten"},
        {"function f(a) { return g() } function g() { return f.arguments } var k = f('outside');"
         " reuse(); print(k[0])",
         "outside"},
        {"function f(a) { eval('function h() { return a }'); return h } var h = f('eval'); reuse();"
         " print(h())",
         "eval"},
        {"function f(a) { with ({}) { return function () { return a } } } var w = f('with'); "
         "reuse();"
         " print(w())",
         "with"},
        {"function f(a) { try { throw 0 } catch (e) { return function () { return a + e } } }"
         " var c = f('catch'); reuse(); print(c())",
         "catch0"},
        {"function f(a) { function inner() { return a } return { get: inner } } var o = f('inner');"
         " reuse(); print(o.get())",
         "inner"},
        {"function f(n) { return n ? f(n - 1) : 'deep' } print(f(50))", "deep"},
    };
    // Another call takes the place that freed variables would have left.
    const std::string reuse =
        "function reuse() { var a = 'x', b = 'y', c = 'z'; return a + b + c } ";
    for (const auto& [script, expected] : cases) {
        ScriptEnvironment environment;
        ASSERT_TRUE(environment.ready()) << environment.failure;
        environment.runtime().heap.collectAtEveryAllocation = true;
        EXPECT_EQ(environment.run(reuse + script).text, expected) << script;
    }
}

// A function whose variables nothing else names keeps them in slots; the rest keep them by name.
TEST(ScriptStatements, KeepTheVariablesOfACallInSlotsWhereNothingElseNamesThem) {
    const ScriptCase cases[] = {
        {"function f(a, b, c) { return [a, b, c].join() } print(f(1), f(1, 2, 3, 4))", "1,, 1,2,3"},
        {"function f(a) { var a; return a } function g(a) { var a = a + 1; return a }"
         " print(f(3), g(3))",
         "3 4"},
        {"function f(a) { var b = a + 1, c = b + 1, d = c + 1, e = d + 1, g = e + 1; return g }"
         " print(f(0))",
         "5"},
        {"function f() { var r = typeof v + v; var v = 1; return r + v } print(f())",
         "undefinedundefined1"},
        {"function f(a) { var b = 1; return [delete a, delete b, a, b].join() } print(f(2))",
         "false,false,2,1"},
        {"function f(x) { function g(x) { return x * 2 } var h = function (x) { return x + 1 };"
         " return g(x) + h(x) } print(f(5))",
         "16"},
        {"function f(n) { function g(k) { return k ? g(k - 1) + 1 : 0 } return g(n) } print(f(30))",
         "30"},
        {"function f() { function P() { this.v = 7 } return new P().v } print(f())", "7"},
        {"var h = this; function f() { function g() { return this === h } return g() } print(f())",
         "true"},
        {"function f() { var x = 1; x += (x = 5); var i = '5', j = i++; return [x, i, j] }"
         " print(f())",
         "6,6,5"},
        {"function f() { var o = {valueOf: function () { return 4 }}, n = {valueOf: function () {"
         " return 2 }}; o += 1; n++; return o + ' ' + n } print(f())",
         "5 3"},
        // The callee is read after the arguments have run.
        {"function f() { var g = function () { return 'old' }; return g(g = function () {"
         " return 'new' }) } print(f())",
         "new"},
        {"function f() { var x = 1; x() } f()", "TypeError: x is not a function"},
        // Operands of every kind beside a constant or another variable.
        {"function f(s, o, n) { var r = [s === 'a', s < 'b', s + 1, o < n, n * n, n / 0, s == 1];"
         " while (n < o) n++; return r + ' ' + n } print(f('a', {valueOf: function () {"
         " return 3 }}, 2))",
         "true,true,a1,false,4,Infinity,false 3"},
        {"function f() { var i = 2147483647, s = '5', o = {valueOf: function () { return 1 }};"
         " i++; s++; o--; for (var k = 0; k < 3; ++k); return [i, s, o, k] } print(f())",
         "2147483648,6,0,3"},
        {"function f(a) { try { throw a } catch (x) { print(x + 1) } return a } print(f(1))",
         "2\n1"},
        // A catch clause finds a name in Object.prototype before the function's own variable.
        {"Object.prototype.x = 1; function f() { var x = 2; try { throw 0 } catch (e) { return x }"
         " } print(f())",
         "1"},
        // Where something else can name them, the variables stay in an object.
        {"function f() { var n = 0; function inc() { return ++n } inc(); return inc() } print(f())",
         "2"},
        {"function f(a) { arguments[0] = 2; return a } print(f(1))", "2"},
        {"function f(x) { eval('x = 2'); return x } print(f(1))", "2"},
        {"function f(x) { var o = {x: 2}; with (o) { x = 3 } return x + o.x } print(f(1))", "4"},
        {"function f(e) { var r = e; try { throw 'in' } catch (e) { r += e } return r + e }"
         " print(f('out'))",
         "outinout"},
        {"function f(o) { var k, r = ''; for (k in o) r += k; return r } print(f({a: 1, b: 2}))",
         "ab"},
        // f.arguments and eval reached another way find them, and they stay one variable.
        {"function f(a) { g(); return a } function g() { f.arguments[0] = 'changed' }"
         " print(f('kept'))",
         "changed"},
        {"function f(a) { return g() } function g() { var x = f.arguments; return x.length + x[1] }"
         " print(f(1, 'b'))",
         "2b"},
        {"var e = eval; function f(x) { var y = 1; e('x = x + y; var z = 5'); x++; return x + z }"
         " print(f(1))",
         "8"},
        {"var e = eval; function f(x) { try { throw 1 } catch (c) { e('x += c') } return x }"
         " print(f(1))",
         "2"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, ReportRuntimeErrorsWithTheirNames) {
    const ScriptCase cases[] = {
        {"nothing()", "ReferenceError: nothing is not defined"},
        {"var x = 1; x()", "TypeError: x is not a function"},
        {"(1)()", "TypeError:  is not a function"},
        // A name made from a number has no string but that of the call's own slot.
        {"var o = {}; o[1e21]()", "TypeError: 1e+21 is not a function"},
        {"[][0.5](1, 2)", "TypeError: 0.5 is not a function"},
        {"null.x", "TypeError: object has no properties"},
        {"undefined.x", "TypeError: undefined has no properties"},
        {"var o; o.f()", "TypeError: undefined has no properties"},
        {"null.g(1)", "TypeError: object has no properties"},
        {"new 3", "TypeError:  is not a constructor"},
        {"'a' in 'abc'", "TypeError: target of 'in' operator must be an object"},
        {"1 instanceof 2", "TypeError: invalid instanceof operand"},
        {"x += 1", "ReferenceError: x is not defined"},
        {"print(typeof notDeclared)", "undefined"},
        {"delete x; print('fine')", "fine"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, ConvertObjectsThroughTheirMethods) {
    const ScriptCase cases[] = {
        {"var o = {valueOf: function () { return 2 }}; print(o * 3, o + '!', o + 1)", "6 2! 3"},
        {"var o = {toString: function () { return 'k' }}; var t = {}; t[o] = 1; print(t.k)", "1"},
        {"var o = {valueOf: function () { return {} }, toString: function () { return '7' }}; "
         "print(o - 1)",
         "6"},
        {"var o = {valueOf: function () { return {} }, toString: function () { return {} }}; "
         "try { o * 1 } catch (e) { print(e.name) }",
         "TypeError"},
        {"var x = '5'; var y = x++; print(typeof y, y, x, ++x)", "number 5 6 7"},
        {"var n = {valueOf: function () { return 4 }}; n++; print(n)", "5"},
        // A comparison that jumps converts first, however often the loop comes back to it.
        {"var o = {valueOf: function () { return 1 }}, n = 0; if (o < 2) n++; do n++; while (o >= "
         "n);"
         " while (o == 1 && n < 5) n++; for (var i = 0; o > i; i++) n += 10; print(n)",
         "15"},
        // Nothing that is null or undefined equals an object, whatever its valueOf says.
        {"var o = {valueOf: function () { throw 'ran' }}; print(o == null, o != undefined, "
         "null == o)",
         "false true false"},
        {"var o = {}; print(o == o, o == {}, o === o)", "true false true"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, AssignInTheOrderOfTheStandard) {
    const ScriptCase cases[] = {
        // The target is read before the right side runs.
        {"var x = 1; x += (x = 5); print(x)", "6"},
        {"var a = [1]; a[0] += (a[0] = 10); print(a[0])", "11"},
        {"var x = y = 3; print(x, y)", "3 3"},
        {"undeclared = 1; print(this.undeclared)", "1"},
        {"function f() {} f.length = 9; print(f.length)", "0"},
        {"var s = 'ab'; s += 'c'; s += 1; print(s)", "abc1"},
        {"var i = 10; i -= 3; i *= 2; i /= 7; i %= 3; i <<= 4; i >>= 1; i >>>= 1; i |= 1; i &= "
         "7; i ^= 2; print(i)",
         "3"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, KeepTheValueOfTheLastExpressionStatement) {
    const ScriptCase cases[] = {
        {"print(eval('if (1) 5; else 6'))", "5"},
        {"print(eval('1; var x = 2'))", "1"},
        {"print(eval('var i = 0; while (i < 3) i++'))", "2"},
        {"print(eval('try { 3 } finally { }'))", "3"},
        {"print(eval('try { 1 } finally { 2 }'), eval('try { throw 1 } catch (e) { 3 } finally { 4 "
         "}'),"
         " eval('5; try { } finally { 6 }'), eval('do { 7; try { break } finally { 8 } } while "
         "(0)'))",
         "1 3 5 7"},
        {"function f() { try { return 1 } finally { 2 } } print(eval('try { f() } finally { 9 }'))",
         "1"},
        {"print(eval('function f() {}'))", "undefined"},
        {"function g() { return 'g' } function f() { g(); return; } print(f())", "undefined"},
        {"function f() { return\n1 } print(f())", "undefined"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, BuildLiterals) {
    const ScriptCase cases[] = {
        {"print([1, , 3].length, [1, , ].length, [, ].length, [].length)", "3 2 1 0"},
        {"var a = [1, , 3]; print(1 in a, 0 in a)", "false true"},
        {"var o = {a: 1, 'b c': 2, 3: 4}; print(o.a, o['b c'], o[3])", "1 2 4"},
        {"print({}.constructor === Object, [].constructor === Array)", "true true"},
        {"print('a\\0b'.length, 'a\\u0041\\x41\\101')", "3 aAAA"},
        {"print(0x10, 010, .5, 1e3, 1.5e-3)", "16 8 0.5 1000 0.0015"},
        {"print(typeof function () {}, typeof null, typeof 1, typeof 's', typeof true)",
         "function object number string boolean"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, EvaluateOperators) {
    const ScriptCase cases[] = {
        {"print(1 + 2 * 3, (1 + 2) * 3, 7 % 3, -7 % 3, 2 - -2)", "7 9 1 -1 4"},
        {"print(1 < 2, 'a' < 'b', 2 >= 2, 'x' > 'y', null == undefined, null === undefined)",
         "true true true false true false"},
        {"print(5 & 3, 5 | 3, 5 ^ 3, ~5, 1 << 4, -16 >> 2, -16 >>> 28)", "1 7 6 -6 16 -4 15"},
        {"print(0 || 'b', 1 && 'c', null || 0 || 'd', !'', !!'x')", "b c d true true"},
        {"var c = true; print((c ? 1 : 2) + 3, -(c ? 1 : 2), (0 || 1) * 2)", "4 -1 2"},
        {"function f() { return 'f' } function g() { return 'g' } var c = 0; "
         "print((f || g)(), (c ? f : g)(), typeof (c || f))",
         "f g function"},
        {"var a = 1, b = (a++, a++, a); print(a, b)", "3 3"},
        {"print('x' in {x: 1}, 'y' in {x: 1}, [] instanceof Array, void 0)",
         "true false true undefined"},
        {"var x = 1\nvar y = x\n++x\nprint(x, y)", "2 1"},
        {"var o = {a: 1}; print(delete o.a, 'a' in o, delete o.none)", "true false true"},
        {"print(/=/.test('a=b'), 8 / 2 / 2, /b+/.exec('abbc')[0])", "true 2 bb"},
        {"{} print(/x/.source)", "x"},
        {"function f() { return /x/ } print(f() === f())", "true"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, StepVariablesAndReadElementsAndStringsAsAnyOtherValue) {
    const ScriptCase cases[] = {
        // The variables of a call that a nested function can see live in an object.
        {"function f() { var i = 0, j = 10, s = '5', d = 1.5, n = 2147483647; function g() {}"
         " i++; ++i; j--; --j; s++; d--; n++; for (var k = 0; k < 3; k++); return [i, j, typeof s,"
         " s, d, n, k] } print(f())",
         "2,8,number,6,0.5,2147483648,3"},
        // Operands that lie in variables or constants, with an object among them now and then.
        {"function f(o) { var a = [5, 6], i = 1, s = 'ab', n = 2, r = []; function g() {}"
         " while (i < n) r.push(a[i], a[0], s === 'ab', s + i, n * i, i++, o + i, o < i, a[o],"
         " i == '2'); return r } print(f({valueOf: function () { return 1 }}))",
         "6,5,true,ab1,2,1,3,true,,true"},
        // A name that an outer call's variables gain and lose later is found there only meanwhile.
        {"var late = 'global'; function f() { function g() { return late } var r = [g()];"
         " eval('var late = 1'); r.push(g()); delete late; r.push(g()); with ({late: 'with'})"
         " r.push(g(), late); return r } print(f())",
         "global,1,global,global,with"},
        {"print(eval('var i = 5; i++'), i, eval('--i'), i, eval('i--; 1'))", "5 6 5 5 1"},
        {"var o = {n: 1}; with (o) { n++; m = 1 } print(o.n, typeof o.m)", "2 undefined"},
        // A hole of an array, or an element beyond its end, is looked for in its prototypes.
        {"Array.prototype[1] = 'p'; var a = [0, , 2]; a[5] = 5;"
         " print(a[0], a[1], a[2], a[3], a[5], a[6])",
         "0 p 2 undefined 5 undefined"},
        {"var a = [1, 2, 3]; a.length = {valueOf: function () { return 1 }}; a[0] = 0; a[2] = 'c';"
         " print(a.length, a)",
         "3 0,,c"},
        {"var o = {0: 'a'}; o[1] = 'b'; function f(x) { x = 'c'; return arguments[0] }"
         " print(o[0] + o[1], f('x'), 'xy'[1])",
         "ab c y"},
        {"var a = 'a', b = 'ab'.charAt(0); print(a === b, a !== b, a == b, 'a' == 'b', '1' == 1,"
         " '1' === 1, null === undefined, a < 'b')",
         "true false true false true false false true"},
    };
    ExpectScripts(cases);
}

TEST(ScriptStatements, LeaveAReadOnlyVariableAsItWasWhenStepped) {
    ScriptEnvironment scripts;
    ASSERT_TRUE(scripts.ready()) << scripts.failure;
    ASSERT_TRUE(TJsObject_PutByName(scripts.context(), *scripts.environment().global, "fixed",
                                    TJsValue::Int(7), JsAttribute::ReadOnly));
    // Again and again, for the second time finds the name where the first found it.
    EXPECT_EQ(scripts
                  .run("for (var i = 0; i < 3; i++) { fixed++; ++fixed; fixed += 1; fixed = 9 }"
                       " print(fixed)")
                  .text,
              "7");
}

TEST(ScriptStatements, ReportTheLineOfTheirOwnTextForCodeMadeFromStrings) {
    const struct {
        const char* script;
        int line;
    } cases[] = {
        {"var x;\neval('1;\\n2;\\nnull.x')", 2},
        {"var x;\n\neval('1;\\n(')", 3},
        {"var f = new Function('a', '\\n\\nreturn a.b.c');\n\nf({})", 3},
        {"function g() {\n  eval('\\n\\nthrow 1');\n}\ng()", 2},
        {"try {\n  eval('\\n\\nnull.x');\n} finally {\n}", 2},
        {"function g() {\n\n  null.x;\n}\ng()", 3},
    };
    for (auto [script, line] : cases)
        EXPECT_EQ(RunScript(script).errorLine, line) << script;
}

}  // namespace

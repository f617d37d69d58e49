// Values, numbers, objects, functions and the collector as scripts see them.
#include <gtest/gtest.h>

#include "tests/script/script_runner.h"

namespace {

TEST(ScriptCore, KeepEveryByteOfAString) {
    // The doubled backslash leaves \0 for the script's own lexer to decode, so the C++ literal
    // holds no zero byte that would end it early. In the last case t and s start as the same text
    // and then each grows, so an append made in place for one must not show in the other.
    const ScriptCase cases[] = {
        {"print('a\\0b'.length)", "3"},
        {"print(String.fromCharCode(0).length, unescape('%00').length)", "1 1"},
        {"var s = 'a\\0b'; print(s.charAt(2), s.indexOf('b'))", "b 2"},
        {"var s = ''; for (var i = 0; i < 5; i++) s += i; var t = s; s += 'x'; t += 'y';"
         "print(s, t)",
         "01234x 01234y"},
    };
    ExpectScripts(cases);
}

TEST(ScriptCore, ComputeArithmeticWideEnough) {
    // A result of -0 prints as 0, so the cases divide 1 by it and expect -Infinity. The operands
    // sit at the edges of 32 bits: -2147483648 / -1 and 2147483647 + 1 both need 2147483648, which
    // a signed 32-bit integer cannot hold. Shift counts are taken modulo 32, so 1 << 33 is 1 << 1,
    // and 4294967301 wraps to 5 before | 2 makes it 7.
    const ScriptCase cases[] = {
        {"print(-2147483648 % -1, 1 / (-2147483648 % -1))", "0 -Infinity"},
        {"print(1 / (-4 % 2), -7 % 3, 7 % -3, 5.5 % 2)", "-Infinity -1 1 1.5"},
        {"print(-2147483648 / -1, -2147483648 * -1, 2147483647 + 1)",
         "2147483648 2147483648 2147483648"},
        {"print(1 / (0 * -5), 1 / (-0 + -0), 1 / (-0 - 0), 1 / -Infinity)",
         "-Infinity -Infinity -Infinity 0"},
        {"print(1 << 33, -8 >> 1, -1 >>> 0, 4294967301 | 2)", "2 -4 4294967295 7"},
        {"print(NaN == NaN, null == undefined, null == 0, '' == null, true == 1, '3' == 3)",
         "false true false false true true"},
        {"print('10' < '9', '10' < 9, NaN <= 1, undefined >= 1)", "true false false false"},
    };
    ExpectScripts(cases);
}

TEST(ScriptCore, ReadAndPrintNumbersExactly) {
    // Expecting 0.3 for 0.1 + 0.2 means that printing stops short of the seventeenth significant
    // digit. In toFixed a tie goes to the larger number, so 2.5 gives 3, but 1.005 is stored
    // slightly below its decimal text and gives 1.00. Rounding 9.99 to two digits carries into a
    // new place and gives 10.
    const ScriptCase cases[] = {
        {"print(0.1 + 0.2, 1 / 3, 0.83, 1e21, 1e-7, 0.000001)",
         "0.3 0.3333333333333333 0.83 1e+21 1e-7 0.000001"},
        {"print(5e-324, 0e999, 1e999, Math.pow(2, 53))", "5e-324 0 Infinity 9007199254740992"},
        {"print(Number('0.3') === 3 / 10, Number('  12  '), Number('1e 5'), Number('-0x10'), "
         "Number(''))",
         "true 12 NaN NaN 0"},
        {"print((65537).toString(2), (0xFFFFFFFF).toString(2), (255).toString(16), "
         "(-0.5).toString(2))",
         "10000000000000001 11111111111111111111111111111111 ff -0.1"},
        {"print((9.99).toPrecision(2), (0.000001234).toPrecision(2), (123456).toPrecision(2))",
         "10 0.0000012 1.2e+5"},
        {"print((0.5).toFixed(0), (2.5).toFixed(0), (1.005).toFixed(2), (0).toFixed(2))",
         "1 3 1.00 0.00"},
        {"print((123456).toExponential(), (0).toExponential(2), (1.5).toExponential(3))",
         "1.23456e+5 0.00e+0 1.500e+0"},
    };
    ExpectScripts(cases);
}

TEST(ScriptCore, KeepPropertiesInOrderWithTheirAttributes) {
    // A property deleted and set again is expected in its old place, hence "xyz" and not "yzx".
    // Index keys come first in rising order whatever the order of assignment: 2, 0, n, 1 lists as
    // "012n". Reading o.missing before it exists must not leave a remembered miss that hides the
    // later value. 4294967295 is one above the highest array index, so it has to work as a plain
    // name, as -1 does.
    const ScriptCase cases[] = {
        {"var o = {x: 1, y: 2, z: 3}; delete o.x; o.x = 4; var s = ''; for (var k in o) s += k;"
         "print(s)",
         "xyz"},
        {"var o = {}; o[2] = 'c'; o[0] = 'a'; o.n = 1; o[1] = 'b'; var s = '';"
         "for (var k in o) s += k; print(s, o[0] + o[1] + o[2])",
         "012n abc"},
        {"var o = {}; print(o.missing); o.missing = 1; print(o.missing)", "undefined\n1"},
        {"print(delete Math.PI, Math.PI > 3, delete ({}).nothing)", "false true true"},
        {"function f(a, b) {} f.length = 5; print(f.length)", "2"},
        {"print(Math.max === Math.max, typeof Math.max)", "true function"},
        {"print({}.hasOwnProperty('toString'), {}.propertyIsEnumerable('toString'))",
         "false false"},
        {"var o = {}; o[4294967295] = 'big'; o[-1] = 'neg'; print(o['4294967295'], o['-1'])",
         "big neg"},
    };
    ExpectScripts(cases);
}

TEST(ScriptCore, CallFunctionsAsTheStandardDoes) {
    // An argument and its entry in arguments are one variable, so a = 9 shows in arguments[0],
    // while length counts what was passed: 1, not the 2 declared. When valueOf returns an object,
    // conversion goes on to toString, and only when that returns an object too is it a TypeError.
    // A variable declared by eval can be deleted.
    const ScriptCase cases[] = {
        {"function f(arguments) { return arguments } print(f(5))", "5"},
        {"function f(a, b) { a = 9; return arguments[0] + ',' + arguments.length } print(f(1))",
         "9,1"},
        {"var o = {valueOf: function() { return {} }, toString: function() { return 'ts' }};"
         "print(o + '', o * 1)",
         "ts NaN"},
        {"var o = {valueOf: function() { return {} }, toString: function() { return {} }};"
         "try { o + 1 } catch (e) { print(e.name) }",
         "TypeError"},
        {"try { (function() {}).apply(null, 5) } catch (e) { print(e.message) }",
         "second argument to Function.prototype.apply must be an array"},
        {"try { Function.prototype.toString.call({}) } catch (e) { print(e.message) }",
         "called on incompatible Object"},
        {"try { new Math.sin() } catch (e) { print(e.name) }", "TypeError"},
        {"print(Function.prototype.toString.call(Math.sin))", "function sin() { [native code] }"},
        {"print(new Function('a', 'b', 'return a + b')(2, 3), Function('return 7')())", "5 7"},
        {"print([].slice.call((function() { return arguments })(1, 2, 3)))", "1,2,3"},
        {"function g() { return this } print(g.call(null) === this, typeof g.call(5))",
         "true object"},
        {"print(eval('var e1 = 1; e1'), delete e1)", "1 true"},
        // Code that never names its arguments gets them when another function asks.
        {"function f(a) { return g() } function g() { var x = f.arguments;"
         "return x.length + ':' + x[0] + ':' + (x.callee === f) } print(f(7, 8))",
         "2:7:true"},
        {"function h(a, b) { h.arguments[0] = 5; return a } print(h(1), h.arguments)", "5 null"},
        {"function k(a) { return eval('arguments[0]') } print(k('seen'))", "seen"},
    };
    ExpectScripts(cases);
}

TEST(ScriptCore, KeepWhatIsInUseThroughCollections) {
    // Each loop makes 3000 objects to give the collector cause to run while one value hangs on a
    // single less obvious path: a prototype reachable only through its instances once P.prototype
    // is null, a return value pending while finally runs, or an exception held by its catch
    // clause.
    const ScriptCase cases[] = {
        {"function P() {} P.prototype.tag = 'kept'; var list = [];"
         "for (var i = 0; i < 3000; i++) list.push(new P());"
         "P.prototype = null; print(list[2999].tag)",
         "kept"},
        {"var o = {}; with (o) { for (var i = 0; i < 3000; i++) ({}); print(typeof o) }", "object"},
        {"function f() { try { return {v: 'saved'} } finally { for (var i = 0; i < 3000; i++) "
         "[i] } } print(f().v)",
         "saved"},
        {"try { throw {v: 'caught'} } catch (e) { for (var i = 0; i < 3000; i++) [i];"
         "print(e.v) }",
         "caught"},
    };
    ExpectScripts(cases);
}

}  // namespace

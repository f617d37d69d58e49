// The standard library, run as scripts: each row is a script and what it prints. The expected
// texts are the standard's answers.
#include <gtest/gtest.h>

#include <string>

#include "script/script.h"
#include "tests/script/script_runner.h"

namespace {

// An Error made without a message has no message property of its own, yet its text keeps the
// colon: "Error: ". In the last row the script replaces the global TypeError. The old constructor,
// kept in E, still makes objects without the tag, while the error raised for null.x takes the
// prototype of the constructor that is there now, so its tag is "new".
TEST(Builtins, ReportsErrorsAsTheirConstructorsMakeThem) {
    const ScriptCase cases[] = {
        {R"js(print(typeof Object, typeof Function, typeof Function.prototype, Object.prototype.toString.call([])))js",
         R"js(function function function [object Array])js"},
        {R"js(print(String(new Error('x')), new TypeError('bad').name, new RangeError().message === ''))js",
         R"js(Error: x TypeError true)js"},
        {R"js(var e = Error(); print(e.hasOwnProperty('message'), e.toString()))js",
         R"js(false Error: )js"},
        {R"js(try { null.x } catch (e) { print(e instanceof TypeError, e.name) })js",
         R"js(true TypeError)js"},
        {R"js(var E = TypeError; TypeError = function () {}; TypeError.prototype.tag = 'new'; var a = new E('x'); try { null.x } catch (b) { print(a.tag, a instanceof E, b.tag) })js",
         "undefined true new"},
    };
    ExpectScripts(cases);
}

// A leading zero means octal for parseInt unless a radix is given: '012' is 10, but 12 with radix
// 10. The text is converted before the radix, which the log "sr" records, and '11' in base 2 gives
// 3. A no-break space is skipped as white space, while the control character 1 is not and yields
// NaN.
TEST(Builtins, ParseAndCodeTextAsTheGlobalFunctionsDo) {
    const ScriptCase cases[] = {
        {R"js(print(parseInt('0x1A'), parseInt('012'), parseInt('012', 10), parseInt('1', 1), parseInt(''), 1/parseInt('-0')))js",
         R"js(26 10 12 NaN NaN -Infinity)js"},
        {R"js(print(parseInt('\xa012'), parseFloat('\xa01.5'), parseInt('\x0112')))js",
         "12 1.5 NaN"},
        {R"js(var log = ''; print(parseInt({ toString: function () { log += 's'; return '11' } }, { valueOf: function () { log += 'r'; return 2 } }), log))js",
         "3 sr"},
        {R"js(print(parseFloat('3.14abc'), parseFloat('0x10'), parseFloat('-Infinity'), isNaN('abc'), isFinite('12')))js",
         R"js(3.14 0 -Infinity true true)js"},
        {R"js(print(escape(' \xe9@*_+-./'), unescape('%41%u0042'), unescape('100%'), unescape('%00').length))js",
         R"js(%20%E9@*_+-./ AB 100% 1)js"},
        {R"js(print(encodeURIComponent('a/b'), encodeURI('a/b#c'), encodeURIComponent('\xe9')))js",
         R"js(a%2Fb a/b#c %C3%A9)js"},
        {R"js(print(decodeURI('%2F'), decodeURIComponent('%2F'), decodeURIComponent('%C3%A9') == '\xe9'))js",
         R"js(%2F / true)js"},
        {R"js(try { decodeURI('%E0%A4') } catch (e) { print(e.name, e.message) })js",
         R"js(URIError invalid URI sequence)js"},
        {R"js(try { decodeURI('%C0%AF') } catch (e) { print(e.name) })js", R"js(URIError)js"},
    };
    // encodeURI and decodeURI leave reserved characters alone, so '%2F' stays as it is, where the
    // Component forms convert it. Two malformed sequences must raise URIError: '%E0%A4', a
    // three-byte UTF-8 sequence cut short, and '%C0%AF', an overlong spelling of the slash.
    ExpectScripts(cases);
}

// From 1e21 on, toFixed falls back to the ordinary number text, hence "1e+21" in spite of the two
// digits asked for. Rounding can lengthen the whole part: 9.99 at two digits is 10. Fractions are
// written in the radix too, so -255.5 in base 16 is -ff.8, as 8/16 is one half.
TEST(Builtins, FormatNumbersAndBooleans) {
    const ScriptCase cases[] = {
        {R"js(print((255).toString(16), (255).toString(), (65537).toString(2), NaN.toString()))js",
         R"js(ff 255 10000000000000001 NaN)js"},
        {R"js(print((1e21).toString(36), (Math.pow(2, 53) + 2).toString(3), (-255.5).toString(16)))js",
         "5v1j4f4ds79m9s 1121202011211211122211100012101121 -ff.8"},
        {R"js(try { (1).toString(1) } catch (e) { print(e) })js",
         R"js(RangeError: illegal radix 1)js"},
        {R"js(print((1e21).toFixed(2), (1.5).toFixed(), (12345).toExponential(), (1).toPrecision(), (9.99).toPrecision(2)))js",
         R"js(1e+21 2 1.2345e+4 1 10)js"},
        {R"js(try { (1.5).toFixed(21) } catch (e) { print(e) })js",
         R"js(RangeError: precision 21 out of range)js"},
        {R"js(print(Number(), new Number('12') + 1, typeof new Number(1), Number.MAX_VALUE, Number.MIN_VALUE))js",
         R"js(0 13 object 1.797693134862316e+308 5e-324)js"},
        {R"js(print(Boolean(''), new Boolean(false).valueOf(), (true).toString()))js",
         R"js(false false true)js"},
        {R"js(try { Number.prototype.valueOf.call(new Boolean(true)) } catch (e) { print(e) })js",
         R"js(TypeError: called on incompatible Boolean)js"},
    };
    ExpectScripts(cases);
}

// A negative zero prints as 0, so the rows divide 1 by a result to see its sign: -Infinity reveals
// -0. Halves round towards positive infinity, which makes Math.round(2.5) 3 but Math.round(-2.5)
// -2. Math.abs(-2147483648) has to leave the signed 32-bit range to be right.
TEST(Builtins, FollowsTheSpecialCasesOfMath) {
    const ScriptCase cases[] = {
        {R"js(print(Math.abs(-2147483648), 1/Math.abs(-0), Math.round(-0.5), 1/Math.round(-0.5), Math.round(2.5), Math.round(-2.5)))js",
         R"js(2147483648 Infinity 0 -Infinity 3 -2)js"},
        {R"js(print(Math.max(), Math.min(), Math.max(1, NaN, 2), 1/Math.max(-0, 0), 1/Math.min(0, -0), Math.pow(1, NaN), Math.pow(NaN, 0)))js",
         R"js(-Infinity Infinity NaN Infinity -Infinity NaN 1)js"},
        {R"js(print(Math.pow(-8, 1/3), Math.pow(0, -1), Math.pow(-0, -3), Math.atan2(0, -0), 1/Math.atan2(-0, 0), Math.log(0), Math.exp(-Infinity), Math.acos(2)))js",
         R"js(NaN Infinity -Infinity 3.141592653589793 -Infinity -Infinity 0 NaN)js"},
        {R"js(var r = Math.random(); print(r >= 0 && r < 1, r * 1073741824 % 1))js",
         R"js(true 0)js"},
        {R"js(print(Math.ceil(-0.5), 1/Math.ceil(-0.5), Math.floor(-0.5), Math.asin(1) * 2 == Math.PI, Math.atan(Infinity) * 2 == Math.PI, Math.cos(0), Math.sin(0), Math.sqrt(16), Math.tan(0), 1/Math.sin(-0), Math.sqrt(-1)))js",
         R"js(0 -Infinity -1 true true 1 0 4 0 -Infinity NaN)js"},
        {R"js(print(Math.E, Math.LN10, Math.LN2, Math.LOG2E, Math.LOG10E, Math.PI, Math.SQRT1_2, Math.SQRT2))js",
         R"js(2.718281828459045 2.302585092994046 0.6931471805599453 1.442695040888963 0.4342944819032518 3.141592653589793 0.7071067811865476 1.414213562373095)js"},
    };
    // The random number times 2^30 must have no fraction, so the generator's answers are multiples
    // of 2^-30, at least 0 and below 1.
    ExpectScripts(cases);
}

// Positions out of range are clamped or swapped, not refused: indexOf('', 10) in "abc" answers the
// length 3, substring(4, 1) is read as (1, 4) and gives "bcd", and substr(-10, 3) starts at 0. A
// missing character is the empty string for charAt and NaN for charCodeAt.
TEST(Builtins, CutsSearchesAndWrapsStrings) {
    // In the default charset the code 0x82A0 adds two to the length, so 65, 66 and 0x82A0 make 4.
    // An index past the end is looked up on the prototype: s[4] finds the 'p' put there, while
    // s[3] stays undefined.
    const ScriptCase cases[] = {
        {R"js(print('abc'.charAt(-1) === '', 'abc'.charAt(3) === '', isNaN('abc'.charCodeAt(3)), 'abc'[1], 'abc'.charCodeAt(1)))js",
         R"js(true true true b 98)js"},
        {R"js(print('abc'.indexOf('', 10), 'abc'.indexOf('c', -5), 'abcabc'.lastIndexOf('b'), 'abcabc'.lastIndexOf('b', 3), 'abc'.lastIndexOf('')))js",
         R"js(3 2 4 1 3)js"},
        {R"js(print('abcdef'.slice(-2), 'abcdef'.substring(4, 1), 'abcdef'.substr(-3, 2), 'abc'.substr(-10, 3), 'abc'.substr(1, -1) === ''))js",
         R"js(ef bcd de abc true)js"},
        {R"js(print('abc'.localeCompare('abd'), 'b'.localeCompare('a'), 'ab'.localeCompare('abc') < 0))js",
         R"js(-1 1 true)js"},
        {R"js(print('x'.big(), 'x'.anchor('a"b'), String(undefined), String() === '', new String('ab').length))js",
         R"js(<big>x</big> <a name="a"b">x</a> undefined true 2)js"},
        {R"js(print('a\0b'.length, String.fromCharCode(65, 66, 0x82A0).length, 'AbC'.toLowerCase(), 'AbC'.toUpperCase(), 'a'.concat(1, null)))js",
         R"js(3 4 abc ABC a1null)js"},
        {R"js(print(String.fromCharCode(65.9 + 65536), String.fromCharCode() === '', String.fromCharCode('66') + String.fromCharCode(67)))js",
         R"js(A true BC)js"},
        {R"js(var s = 'abc'; String.prototype[4] = 'p'; print(s[1], s['length'], s[3], s[4], s.foo, typeof s[0]))js",
         R"js(b 3 undefined p undefined string)js"},
        {R"js(var s = 'x'; print(s.link('u'), s.fontcolor('red'), s.fontsize(3), s.blink(), s.bold(), s.fixed(), s.italics(), s.small(), s.strike(), s.sub(), s.sup(), 'Ab'.toLocaleLowerCase(), 'Ab'.toLocaleUpperCase()))js",
         R"js(<a href="u">x</a> <font color="red">x</font> <font size="3">x</font> <blink>x</blink> <b>x</b> <tt>x</tt> <i>x</i> <small>x</small> <strike>x</strike> <sub>x</sub> <sup>x</sup> ab AB)js"},
        {R"js(var o = {toString: function () { return 'abcb' }}; print(String.prototype.indexOf.call(o, 'c'), String.prototype.replace.call(o, /b/g, function (m) { return 'X' }), String.prototype.split.call(o, 'b').length, String.prototype.concat.call(o, 1), String.prototype.charAt.call(123, 1), String.prototype.slice.call(true, 1)))js",
         "2 aXcX 3 abcb1 2 rue"},
    };
    // The last row calls the methods on things that are no strings. Each turns its receiver into
    // text first, so charAt(1) of 123 is "2" and slice(1) of true is "rue".
    ExpectScripts(cases);
}

// Each loop runs one call instruction again and again while the method under it changes.
TEST(Builtins, CallTheMethodThatIsThereNowFromOneCallInALoop) {
    // In the first row the method is missing, is added, stays while an unrelated property changes
    // the prototype, and is then replaced: "-", "Ta", "Ta", "U". In the second, the array's own
    // push hides the shared one from the third round on, so the length stays 2. A lookup
    // remembered from an earlier round would give another text in each case.
    const ScriptCase cases[] = {
        {R"js(var seen = ''; for (var i = 0; i < 4; i++) { if (i == 1) String.prototype.tag = function () { return 'T' + this }; if (i == 2) String.prototype.x = 0; if (i == 3) { delete String.prototype.tag; String.prototype.tag = function () { return 'U' } } seen += (typeof 'a'.tag == 'function' ? 'a'.tag() : '-') } print(seen))js",
         "-TaTaU"},
        {R"js(var a = [], log = ''; for (var i = 0; i < 3; i++) { if (i == 2) a.push = function (x) { log += 'own' + x }; a.push(i) } print(a.length, a, log, a.hasOwnProperty('push')))js",
         "2 0,1 own2 true"},
        {R"js(var n = ''; for (var i = 0; i < 2; i++) { if (i == 1) Number.prototype.toFixed = function () { return 'f' }; n += (1.5).toFixed(1) + [1, 2].length + 'ab'.length } print(n))js",
         "1.522f22"},
    };
    ExpectScripts(cases);
}

// Writing a smaller length drops the elements behind it, and a length that is negative or
// fractional is a RangeError. An array that contains itself joins as an empty piece, "1,2,",
// instead of recursing. Array(3) sets a length, but Array('3') makes one element.
TEST(Builtins, KeepsArrayLengthsAndMovesElements) {
    // Without a comparison function elements sort as text, so 10 comes before 9. Undefined values
    // go behind all others and holes behind those, and a comparison that answers NaN counts as
    // equal. A splice that is given a start but no count removes nothing.
    const ScriptCase cases[] = {
        {R"js(var a = []; a[5] = 1; print(a.length); a.length = 2; print(a.length, a[5]); try { a.length = -1 } catch (e) { print(e) }; try { a.length = 1.5 } catch (e) { print(e.name) })js",
         R"js(6
2 undefined
RangeError: invalid array length
RangeError)js"},
        {R"js(print(new Array(3).length, new Array('3').length, new Array(1, 2).length, [1, , 3].join(), [null, undefined, 1].join('-')))js",
         R"js(3 1 2 1,,3 --1)js"},
        {R"js(var c = [1, 2]; c.push(c); print(c.join()))js", R"js(1,2,)js"},
        {R"js(var a = [1]; a[3] = 2; a.x = 0; print(a.push(3, 'four'), a.length, a[4], a[5], a.push(), a))js",
         R"js(6 6 3 four 6 1,,,2,3,four)js"},
        {R"js(Array.prototype[1] = 'p'; var a = [1, , {toString: function () { return 'o' }}, null, 2.5, true]; a[7] = 'x';
              print(a.join('-'), a.toString()); delete Array.prototype[1]; print(a.join()))js",
         R"js(1-p-o--2.5-true--x 1,p,o,,2.5,true,,x
1,,o,,2.5,true,,x)js"},
        {R"js(print([3, 1, 2].sort(), [10, 9, 1].sort(), [2, undefined, 1].sort(), [1, 2, 3].sort(function(a, b) { return NaN })))js",
         R"js(1,2,3 1,10,9 1,2, 1,2,3)js"},
        {R"js(try { [1, 2].sort(5) } catch (e) { print(e) })js",
         R"js(TypeError: number is not a function)js"},
        {R"js(print([1, 2, 3].reverse(), [1, 2, 3].shift(), [].shift(), [1, 2].unshift(0)))js",
         R"js(3,2,1 1 undefined 3)js"},
        // Elements in order, and holes that show what the prototype has.
        {R"js(var q = ['a', 'b', 'c'], r = [1, , 3], h = [1, , 3]; h.length = 2; Array.prototype[1] = 'p';
              print(q.shift(), q.pop(), q, q.length, r.shift(), r, h.pop(), h.length, [].pop(), [7].shift());
              delete Array.prototype[1];
              var b = []; for (var i = 0; i < 100; i++) b.push('s' + i); for (var i = 0; i < 60; i++) b.shift();
              b.push('z'); print(b.length, b[0], b[40], b.pop(), b.pop(), b.length))js",
         "a c b 1 1 p,3 p 1 undefined 7\n41 s60 z z s99 39"},
        {R"js(print([1, 2, 3, 4].slice(1, -1), [1, 2, 3].slice(5).length, [1, 2, 3, 4].splice(1, 2), [1].concat([2, 3], 4)))js",
         R"js(2,3 0 2,3 1,2,3,4)js"},
        {R"js(var s = [1, 4]; print(s.splice(1, 0, 2, 3).length, s))js", R"js(0 1,2,3,4)js"},
        {R"js(var s = [1, 2, 3, 4]; print(s.splice(-3), s, s.splice(), s, s.splice(0, undefined).length, s))js",
         R"js( 1,2,3,4  1,2,3,4 0 1,2,3,4)js"},
        {R"js(print([5, 1, 4].sort(function(a, b) { return a - b }), [1,2,3].toString(), [1,[2,3]].toString()))js",
         R"js(1,4,5 1,2,3 1,2,3)js"},
        {R"js(function P(n) { this.n = n } P.prototype.toString = function () { return 'p' + this.n };
              var a = [new P(3), new P(1), 'p2', undefined, , new P(0)]; a.sort(); print(a, a.length))js",
         "p0,p1,p2,p3,, 6"},
        {R"js(var o = { toLocaleString: function () { return 'L' }, toString: function () { return 'S' } };
              print([o, 1, null, o].toLocaleString(), [o].toString(), [o].join()))js",
         "L,1,,L S S"},
        {R"js(var seen = '', o = {length: {valueOf: function () { seen += 'v'; return 2 }}, 0: 'a', 1: 'b', 2: 'c'};
              print(Array.prototype.join.call(o, {toString: function () { seen += 's'; return '+' }}), seen, Array.prototype.slice.call(o, 0).length);
              var s = {length: {toString: function () { return '2' }}, 0: 2, 1: 1}; Array.prototype.sort.call(s, function (a, b) { return a - b });
              print(s[0], s[1], Array.prototype.push.call(s, 3), s.length);
              try { Array.prototype.pop.call({length: {valueOf: function () { throw 'bad' }}}) } catch (e) { print(e) })js",
         "a+b vs 2\n1 2 3 3\nbad"},
        {"function f() { return Array.prototype.slice.call(arguments, 1) } var s = f(1, 2, 3); "
         "print(s, s.length, Object.prototype.propertyIsEnumerable.call(s, 0))",
         "2,3 2 true"},
        // A function's "length" is read-only, also for the objects that inherit it.
        {R"js(var f = function (a, b) {}; function G() {} G.prototype = f; var o = new G();
              print(Array.prototype.push.call(f, 'x'), f.length, f[2], Array.prototype.push.call(o, 'y'), o.length, o[2], o.hasOwnProperty('length')))js",
         "3 2 x 3 2 y false"},
    };
    // The queue row pushes 100 elements and shifts 60 away, which leaves s60 to s99. With "z"
    // added the length is 41, b[0] is s60 and b[40] is "z"; two pops leave 39. In the join on a
    // plain object, the length is read before the separator, hence "vs".
    ExpectScripts(cases);
}

// A group that took no part prints as nothing, so /(a)|(b)/ on "b" gives "b,,b". Called as a
// function, RegExp hands back the very object it is given; with new it makes another. Adding flags
// to an existing object is a TypeError, while a repeated flag is a SyntaxError.
TEST(Builtins, CompilesAndRunsRegExpObjects) {
    const ScriptCase cases[] = {
        {R"js(print(/a|b|c/.exec('zzc'), /(a)|(b)/.exec('b'), /(a)\1/.test('aa')))js",
         R"js(c b,,b true)js"},
        {R"js(print(new RegExp('a\nb').source.length, RegExp('x') instanceof RegExp))js",
         R"js(3 true)js"},
        {R"js(try { new RegExp('a', 'gg') } catch (e) { print(e.name) })js", R"js(SyntaxError)js"},
        {R"js(try { new RegExp(/a/g, 'i') } catch (e) { print(e.name) })js", R"js(TypeError)js"},
        {R"js(var g = /a/g; print(RegExp(g) === g, new RegExp(g).global, new RegExp(g) === g, /ab/gi.toString()))js",
         R"js(true true false /ab/gi)js"},
        {R"js(var x = /a/g; x.exec('aXa'); print(x.lastIndex); x.exec('aXa'); print(x.lastIndex); x.exec('aXa'); print(x.lastIndex))js",
         R"js(1
3
0)js"},
        // "lastIndex" is made an integer by its own valueOf, after the text has become a string.
        {R"js(var log = '', x = /b/g; x.lastIndex = { valueOf: function () { log += 'i'; return 1 } };
              print(x.exec({ toString: function () { log += 's'; return 'abab' } }).index, x.lastIndex, log);
              x.lastIndex = { valueOf: function () { return 5 } }; print(x.test('ab'), x.lastIndex);
              x.lastIndex = { valueOf: function () { throw 'thrown' } }; try { x.exec('b') } catch (e) { print(e) })js",
         "1 2 si\nfalse 0\nthrown"},
    };
    // A global pattern walks through "aXa" by its lastIndex: 1 after the first match, 3 after the
    // second, and back to 0 when nothing more is found. A lastIndex of 5 in a text of 2 characters
    // fails and resets in the same way.
    ExpectScripts(cases);
}

// Objects of one source and flags share a compiled program; what a match leaves stays with its
// object, and other flags, or another charset's reading, give a program of their own.
TEST(Builtins, KeepsTheStateOfRegExpObjectsOfOneSourceApart) {
    // In the first row a stops at 2 while b is still at 0. Then b matches at 1 and moves to 2, and
    // a matches at 3 and moves to 4; sharing one position would break this sequence. In the last
    // row the copy starts at 0 although its source object stands at 1.
    const ScriptCase cases[] = {
        {R"js(var a = new RegExp('b', 'g'), b = new RegExp('b', 'g'); a.exec('abab');
              print(a.lastIndex, b.lastIndex, b.exec('abab').index, a.exec('abab').index, a.lastIndex, b.lastIndex))js",
         "2 0 1 3 4 2"},
        {R"js(var made = []; for (var i = 0; i < 3; i++) made.push(new RegExp('x', i == 1 ? 'gi' : ''));
              print(made[0].global, made[1].global, made[1].ignoreCase, made[2].test('X'), made[1].test('X'), made[1].lastIndex))js",
         "false true true false true 1"},
        {R"js(var g = /q/gi, c = new RegExp(g); g.exec('qQ'); print(g.lastIndex, c.lastIndex, c.exec('Qq').index, c.lastIndex, g.lastIndex))js",
         "1 0 0 1 1"},
    };
    ExpectScripts(cases);
}

// Alternatives are tried from left to right and the first that fits is kept: on "aabaac" the group
// takes "aa", then "ba", and stops at "aaba", although "aabaac" itself is an alternative. The
// replace row finds a common divisor: runs of 10 and 15 letters leave "aaaaa".
TEST(Builtins, MatchTheExamplesOfTheStandardsPatternSection) {
    const ScriptCase cases[] = {
        {R"js(print(/a[a-z]{2,4}/.exec('abcdefghi'), /a[a-z]{2,4}?/.exec('abcdefghi'), /(aa|aabaac|ba|b|c)*/.exec('aabaac')))js",
         "abcde abc aaba,ba"},
        {R"js(print('aaaaaaaaaa,aaaaaaaaaaaaaaa'.replace(/^(a+)\1*,\1+$/, '$1'), /(z)((a+)?(b+)?(c))*/.exec('zaacbbbcac')))js",
         "aaaaa zaacbbbcac,z,ac,a,,c"},
        {R"js(print(/(a*)*/.exec('b').length, /(a*)b\1+/.exec('baaaac'), /(?=(a+))/.exec('baaabac').index, /(?=(a+))a*b\1/.exec('baaabac')))js",
         "2 b, 1 aba,a"},
        {R"js(print(/(.*?)a(?!(a+)b\2c)\2(.*)/.exec('baaabaac'), /(a|ab)(c|bcd)(d*)/.exec('abcd')))js",
         "baaabaac,ba,,abaac abcd,a,bcd,"},
    };
    // Groups inside a repetition are cleared at each round, so the last round "ac" shows no b from
    // the round before. An empty round must end a repetition, or (a*)* would loop forever on "b".
    // A lookahead is not re-entered once it has matched, which is why the last pattern of the
    // third row finds "aba" with "a".
    ExpectScripts(cases);
}

// Splitting the empty text by '' gives no pieces, but by ',' it gives one. Groups of the separator
// pattern appear among the pieces, and a limit of -1 wraps to a huge unsigned number, so nothing
// is cut. The limit is converted before the separator, as "ls" and the thrown "limit" show.
TEST(Builtins, SplitsReplacesAndMatchesStrings) {
    const ScriptCase cases[] = {
        {R"js(print('a,b,'.split(','), 'abc'.split('').length, ''.split('').length, ''.split(',').length, 'abc'.split(), 'abc'.split(undefined, 0).length))js",
         R"js(a,b, 3 0 1 abc 0)js"},
        {R"js(print('a1b2c'.split(/\d/), 'ab'.split(/x*/), 'a1b'.split(/(\d)/), ''.split(/x*/).length, 'a,b,c'.split(',', 2), 'a,b'.split(',', -1)))js",
         R"js(a,b,c a,b a,1,b 0 a,b a,b)js"},
        {R"js(var log = ''; 'a-b'.split({ toString: function () { log += 's'; return '-' } }, { valueOf: function () { log += 'l'; return 5 } });
              try { 'x'.split({ toString: function () { throw 'separator' } }, { valueOf: function () { throw 'limit' } }) } catch (e) { log += ' ' + e }
              print(log))js",
         "ls limit"},
        {R"js(print('aaa'.replace('a', 'b'), 'aaa'.replace(/a/g, 'b'), 'abc'.replace(/x*/g, '-'), 'abc'.replace(/b/, "[$`|$&|$']"), 'a'.replace('a', '$$')))js",
         R"js(baa bbb -a-b-c- a[a|b|c]c $)js"},
        {R"js(print('abc'.replace('b', function (m, p, s) { return p }), 'abcb'.replace(/(b)/g, function (m, c, p) { return '<' + c + p + '>' })))js",
         R"js(a1c a<b1>c<b3>)js"},
        {R"js(print('a'.replace(/$/g, function () { return 'E' }), 'x-y'.replace(/(\w)-(\w)/, '$2-$1')))js",
         R"js(aE y-x)js"},
        // A function's answer becomes a string by its own toString or valueOf.
        {R"js(var n = 0, o = { toString: function () { return '<' + ++n + '>' } };
              print('abcb'.replace(/b/g, function () { return o }), 'abc'.replace('b', function () { return { valueOf: function () { return 1 }, toString: function () { return 'T' } } }),
                    'x'.replace(/x/, function () { return [1, 2] }), 'x'.replace(/x/, function () { return { toString: function () { return {} }, valueOf: function () { return 7 } } }));
              try { 'x'.replace(/x/, function () { return { toString: function () { throw 'thrown' } } }) } catch (e) { print(e) })js",
         "a<1>c<2> aTc 1,2 7\nthrown"},
        {R"js(print('abab'.match(/a/g), 'xyz'.match(/a/g), 'ab'.match(/(a)(x)?/), 'ab'.match(/(a)(x)?/).index, 'abc'.search(/c/)))js",
         R"js(a,a null a,a, 0 2)js"},
        {R"js(try { 'aa'.replace(/a/g, function () { throw 'x' }) } catch (e) { print(e) }
              try { [2, 1].sort(function () { throw 'y' }) } catch (e) { print(e) }
              try { [{toString: function () { throw 'z' }}].join() } catch (e) { print(e) }
              print('after'))js",
         "x\ny\nz\nafter"},
    };
    ExpectScripts(cases);
}

TEST(Builtins, ReportsABadPatternLiteralAtItsLine) {
    const ScriptOutcome outcome = RunScript("var a = 1;\nvar r = /(a)\\2/;");
    EXPECT_EQ(outcome.text, "SyntaxError: invalid regular expression /(a)\\2/");
    EXPECT_EQ(outcome.errorLine, 2);
    EXPECT_EQ(RunScript("var r = /a/gg").text, "SyntaxError: invalid regular expression flag g");
}

// A value that is no string comes back from eval unchanged, and an empty text gives undefined. A
// var inside the text is declared in the calling function, so f can return z.
TEST(Builtins, EvaluatesTextInTheCallersVariables) {
    const ScriptCase cases[] = {
        {R"js(print(eval(1), eval('1; 2'), eval(''), eval('if (1) 5; else 6')))js",
         R"js(1 2 undefined 5)js"},
        {R"js(function f() { eval('var z = 1'); return z } print(f()))js", R"js(1)js"},
        {R"js(try { eval('a b') } catch (e) { print(e.name) })js", R"js(SyntaxError)js"},
    };
    ExpectScripts(cases);
}

// Parts beyond their range carry over: January 32 is February 1, and month 13 of 2000 is February
// 2001. Date.UTC with a year alone gives NaN, yet still converts its argument, which the "y"
// records. Setting the year revives an invalid date from time zero, while setting the month leaves
// it NaN.
TEST(Builtins, CountsDatesInTheirValidRange) {
    const ScriptCase cases[] = {
        {R"js(var seen = ''; print(Date.UTC(), Date.UTC({valueOf: function () { seen += 'y'; return 2000 }}), Date.UTC(2000, 0), seen))js",
         "NaN NaN 946684800000 y"},
        {R"js(print(new Date(0).toUTCString(), Date.UTC(1970, 0, 1), new Date(2000, 0, 32).getDate(), new Date(2000, 13, 1).getFullYear()))js",
         R"js(Thu, 01 Jan 1970 00:00:00 UTC 0 1 2001)js"},
        {R"js(print(new Date(NaN).toString(), new Date(8.64e15).getTime(), new Date(8.64e15 + 1).getTime(), new Date(0).getUTCDay()))js",
         R"js(Invalid Date 8640000000000000 NaN 4)js"},
        {R"js(var d = new Date(NaN); d.setFullYear(2000); print(d.getFullYear(), d.getMonth(), d.getDate(), d.getHours()))js",
         R"js(2000 0 1 0)js"},
        {R"js(var d2 = new Date(NaN); d2.setMonth(1); print(d2.getTime()))js", R"js(NaN)js"},
        {R"js(print(new Date(2005, 1, 1).getYear(), typeof Date(), typeof new Date(), typeof (new Date(0) + 1), new Date(99, 11, 31).getFullYear()))js",
         R"js(105 string object string 1999)js"},
        {R"js(print(Date.parse(new Date(0).toString()), Date.parse(new Date(0).toUTCString())))js",
         R"js(0 0)js"},
        {R"js(print(Date.prototype.toGMTString === Date.prototype.toUTCString, new Date(0).toGMTString()))js",
         R"js(true Thu, 01 Jan 1970 00:00:00 UTC)js"},
        {R"js(var d = new Date(Date.UTC(2001, 1, 3, 4, 5, 6, 7)); print(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), d.getUTCDay(), d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds(), d.getUTCMilliseconds()); d.setUTCHours(23, 59, 59, 999); d.setUTCDate(31); d.setUTCMonth(0); d.setUTCFullYear(2004, 1, 29); print(d.toUTCString(), d.getUTCMilliseconds()); d.setUTCMinutes(0, 0, 0); d.setUTCSeconds(1); d.setUTCMilliseconds(2); d.setTime(d.getTime() + 1000); print(d.getTime()))js",
         R"js(2001 1 3 6 4 5 6 7
Sun, 29 Feb 2004 23:59:59 UTC 999
1078095602002)js"},
    };
    // In the long row, February 31 rolls over to March 3, so the following setUTCMonth(0) lands on
    // January 3 before the date becomes 29 February 2004. The last setters give 23:00:01.002, and
    // the added 1000 ms make it 23:00:02.002.
    ExpectScripts(cases);
}

// The literals are broken after a byte escape when the next letter is a hexadecimal digit, since
// C++ would read "\xA0a" as one longer escape. Joining the pieces into a single literal would
// change or break the script.
TEST(Builtins, CountTwoByteCharactersAsOne) {
    // Shift_JIS: the kana 0x82A0 written as its bytes, and 0x8341, whose second byte is an "A".
    const ScriptCase cases[] = {
        {"var s = '\x82\xA0"
         "a'; print(s.length, s.charCodeAt(0), s.charAt(1), s.indexOf('a'))",
         "2 33440 a 1"},
        {"print(String.fromCharCode(0x82A0) == '\x82\xA0', '\x82\xA0"
         "b'.substring(1))",
         "true b"},
        {"var s = '\x83\x41"
         "A'; print(s.indexOf('A'), s.split('A').length, s.search(/A/))",
         "1 2 1"},
        {"print('\x82\xA0"
         "x\x82\xA0'.replace(/x/, function (m, p) { return p }).length)",
         "3"},
        {"print(/\\W/.test('\x82\xA0'), /[\\D]/.test('\x82\xA0'), escape('\x82\xA0'))",
         "true true %u3042"},
        // Long enough to be indexed.
        {"var s = ''; for (var i = 0; i < 1000; i++) s += '\x82\xA0"
         "a'; "
         "print(s.length, s.charAt(1999), s.indexOf('a', 1000), s.lastIndexOf('\x82\xA0'), "
         "s.substring(1500, 1503).length, s.charCodeAt(1000), "
         "/a\x82\xA0/.exec(s.slice(1200)).index, "
         "s.split('a').length)",
         "2000 a 1001 1998 3 33440 1 1001"},
        // The half-width kana 0xB1 comes between "b" and 0x82A0, in sort as in "<".
        {"var a = ['\x82\xA0', '\xB1', 'b']; a.sort(); "
         "print(a[0], a[1] == '\xB1', a[2] == '\x82\xA0', '\xB1' < '\x82\xA0')",
         "b true true true"},
    };
    // The "A" inside 0x8341 must not be found, so indexOf gives 1 and split makes 2 pieces. The
    // long text has 1000 pairs: kana at even positions, "a" at odd ones, so a search from 1000
    // answers 1001 and the last kana is at 1998. charCodeAt answers the charset's own code, 33440
    // = 0x82A0, while escape writes the Unicode one.
    ExpectScripts(cases, Charset::ShiftJis);
}

TEST(Builtins, CountEveryCharsetsCharactersByOneRule) {
    // EUC-KR: 0xB0A1 is a syllable. Length, positions and patterns agree on it.
    const ScriptCase cases[] = {
        {"var s = '\xB0\xA1"
         "a\xB0\xA1'; print(s.length, s.indexOf('a'), s.charCodeAt(2), "
         "s.lastIndexOf('\xB0\xA1'), s.search(/a/), s.split('a').length)",
         "3 1 45217 2 1 2"},
    };
    // 45217 is 0xB0A1, so charCodeAt puts the two bytes together with the first one high.
    ExpectScripts(cases, Charset::EucKr);
}

// A direct eval sees the local x, but through call it sees the global one. Sorting a single
// element leaves nothing to compare, so 'x' stays as it is. The time 8640000000000000 is the last
// valid one and a millisecond more is NaN; a radix of 16.9 is cut to 16.
TEST(Builtins, MendTheFaultsOfTheirFirstDesign) {
    // Wide arithmetic, the full range of dates, eval reached through call or sort, and NUL bytes.
    const ScriptCase cases[] = {
        {R"js(print('abc'.charAt(Infinity) === '', 'abc'.charCodeAt(-Infinity), Math.pow(1, Infinity), Math.pow(-1, -Infinity), (0xFFFFFFFF).toString(2), (255).toString(16.9)))js",
         "true NaN NaN NaN 11111111111111111111111111111111 ff"},
        {R"js(print(new Date(2000, 0, 1e10).getTime(), Date.UTC(275760, 8, 13), Date.UTC(275760, 8, 13, 0, 0, 0, 1), new Date(-8.64e15).getUTCFullYear()))js",
         "NaN 8640000000000000 NaN -271821"},
        {R"js(var a = [1, 2, 3, 4]; a.length = new Number(2); print(a, a.length))js", "1,2 2"},
        {R"js(var x = 'global'; function f() { var x = 'local'; return [eval('x'), eval.call(null, 'x'), ['x'].sort(eval)] } print(f()))js",
         "local,global,x"},
        {R"js(var s = 'a\0b'; print(s.length, escape(s), unescape('%00').length, s.split('\0').length, String.fromCharCode(0).length))js",
         "3 a%00b 1 2 1"},
    };
    ExpectScripts(cases);
}

// When the "$" fails at the "!", the nested repetition tries each way of dividing the run of a's,
// and their number doubles with every further letter. The limit must therefore abort the match.
// The same pattern succeeds at once on "aaa", so it is the work done that counts, not the
// pattern's form.
TEST(Builtins, EndOnlyTheScriptWhosePatternBacktracksWithoutEnd) {
    EXPECT_EQ(
        RunScript("var s = 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!'; print(/(a+)+$/.test(s))")
            .text,
        "aborted: " + std::string{TJsAbortCause_Text(JsAbortCause::PatternLimit)});
    EXPECT_EQ(RunScript("print(/(a+)+$/.test('aaa'))").text, "true");
}

// A lastIndex below 0 or past the end makes a global match fail and resets it to 0. Without the g
// flag it is neither used nor changed: the match is found at 1 and the 2 stays.
TEST(Builtins, ReadLastIndexAsAnInteger) {
    const ScriptCase cases[] = {
        {"var r = /a/g; r.lastIndex = 1.5 * 2; print(r.exec('aaaa').index, r.lastIndex)", "3 4"},
        {"var r = /a/g; r.lastIndex = -1; print(r.exec('aaa'), r.lastIndex)", "null 0"},
        {"var r = /a/g; r.lastIndex = 9; print(r.test('aaa'), r.lastIndex)", "false 0"},
        {"var r = /b/; r.lastIndex = 2; print(r.exec('abc').index, r.lastIndex)", "1 2"},
    };
    ExpectScripts(cases);
}

// A replacement function of a global pattern finds "lastIndex" at the end of its match, in
// characters, and may match the pattern again from there without disturbing the replacement.
TEST(Builtins, TellAReplacementFunctionWhereItsGlobalMatchEnded) {
    // In the second row the function's own exec starts at 2 in "aaaa", matches there and leaves 3,
    // giving "a,3". After the next match it starts at 4, finds nothing and leaves 0, giving ",0".
    // The replacement must still find its matches in "xaxa" at 1 and 3. The pattern without g
    // keeps its 7 untouched.
    const ScriptCase cases[] = {
        {"var r = /a/g, seen = []; "
         "print('xaxa'.replace(r, function () { seen.push(r.lastIndex); return 'b' }), seen, "
         "r.lastIndex)",
         "xbxb 2,4 0"},
        {"var r = /a/g, again = function () { return [r.exec('aaaa'), r.lastIndex] }; "
         "print('xaxa'.replace(r, again), r.lastIndex)",
         "xa,3x,0 0"},
        {"var r = /a/, seen = []; r.lastIndex = 7; "
         "print('aa'.replace(r, function () { seen.push(r.lastIndex); return 'b' }), seen)",
         "ba 7"},
    };
    ExpectScripts(cases);
    // Each kana is two bytes but one character, so the matches end at 2 and 4; counted in bytes
    // they would end at 3 and 6.
    const ScriptCase twoByte[] = {
        {"var r = /a/g, seen = []; "
         "'\x82\xA0"
         "a\x82\xA0"
         "a'.replace(r, function () { seen.push(r.lastIndex) }); print(seen)",
         "2,4"},
    };
    ExpectScripts(twoByte, Charset::ShiftJis);
}
}  // namespace

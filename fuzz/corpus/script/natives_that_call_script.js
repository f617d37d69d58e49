var o = {toString: function () { return [3, 1, 2].sort(function (a, b) { var g = []; g.push({}); return a - b }).join('') },
         valueOf: function () { return Math.max.apply(null, [1, 5]) }};
function r(n) { return n ? Function.prototype.call.call(r, null, n - 1) + 1 : 0 }
function f() { return [f.arguments.length, eval('typeof o'), eval.call(null, 'typeof f')] }
try { [2, 1].sort(function () { throw new Error(String(o)) }) } catch (e) { print(e.message) } finally { print(+o) }
print('a-b'.replace(/-/g, function (m) { return Array.prototype.join.call({length: {valueOf: function () { return 2 }}, 0: m, 1: o}, '') }));
print(r(40), f(1, 2), new Function('a', 'return a + ""')(o), [o, null, o].join(o));

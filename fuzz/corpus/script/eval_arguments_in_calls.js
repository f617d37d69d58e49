var e = eval, made = [];
function f(a, b) {
    var x = a, k = function (v) { return e('arguments.length + x + (x = v)') };
    function g(n) { return n ? g(n - 1) : e('arguments[0] = b; a + typeof arguments') }
    made.push(k, g);
    if (a > 0) f(a - 1, k)(a);
    try { e('throw x') } catch (c) { x += c }
    return b && b.call ? b : k;
}
f(2, null, 'extra');
var out = [];
for (var i = 0; i < made.length; i++) out.push(made[i](i, i));
print(out, e('typeof arguments'));

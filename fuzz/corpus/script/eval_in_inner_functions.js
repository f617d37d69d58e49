var e = eval, keep = [];
function f(n, up) {
    var x = n, s = '';
    var get = function () { return e('x + s') };
    var set = function (v) { e('x = ' + v + '; var y = x') };
    try { throw n } catch (c) { keep.push(function () { with ({c: c}) return e('x + c') }) }
    if (n > 0) s += f(n - 1, get);
    set(n * 2);
    keep.push(get, function () { return e('delete x') + f.arguments });
    return up ? up() + x : x;
}
f(3, null);
var seen = [];
for (var i = 0; i < keep.length; i++) seen.push(keep[i]());
print(seen);

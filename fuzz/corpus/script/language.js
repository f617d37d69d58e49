var fs = []; for (var i = 0; i < 3; i++) fs.push((function (j) { return function () { return j; }; })(i));
print(fs[0](), fs[1](), fs[2]());
function f(a) { arguments[0] = 9; return a; } print(f(1));
function g() { return typeof arguments; } print(g());
var o = { x: 1, get: function () { with (this) return x; } }; print(o.get());
switch ("b") { case "a": print("a"); break; case "b": print("b"); case "c": print("c"); break; }
var n = 0; lbl: { n++; if (n) break lbl; n = 100; } print(n);
function h() { try { throw 1; } catch (e) { return e + 1; } finally { print("fin"); } } print(h());
var s = "x"; for (var i = 0; i < 3; i++) { s = s + i; } print(s);
print(1/0, -1/0, 0/0, -0 === 0, 1/-0);
print(String(null), String(undefined), "" + {}, [1,2] + "");
print(parseInt("12px"), parseFloat("3.5e2"), Number("0x10"), isNaN("abc"));
var a = [3,1,2]; a.sort(); print(a.join("-"));
print(typeof eval, eval("1+1"), eval("var q = 5; q * 2"), q);
var count = 0; var obj = { valueOf: function () { count++; return 1; } }; var r = obj + obj; print(r, count);
print((function () { return this; }).call(5) instanceof Number);
do print("once"); while (false)
print([].length, [,,].length, new Array(3).length);
var x = 0; x++; x--; ++x; --x; print(x);
var str = "abc"; print(str.length, str.charAt(1), str[1]);
function Outer() { this.v = 1; } Outer.prototype.m = function () { return this.v; };
var inst = new Outer(); print(inst.m(), inst.constructor === Outer, Outer.prototype.isPrototypeOf(inst));
print(delete inst.v, inst.m());
var e1 = new TypeError("bad"); print(e1.name, e1.message, e1 instanceof Error);
try { eval("return 1"); } catch (e) { print(e.name, e.message); }
try { eval("a b"); } catch (e) { print(e.name); }
print(eval("if (1) 5; else 6"));

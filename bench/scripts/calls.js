// Recursive calls and closures.
function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
function counter() { var n = 0; return function () { return ++n; }; }
var next = counter(), total = 0;
for (var i = 0; i < 100000; i++) total += next();
print(fib(24), total);

// Filling, reading and reshaping arrays.
var a = [];
for (var i = 0; i < 200000; i++) a[i] = i * 2;
var sum = 0;
for (var i = 0; i < a.length; i++) sum += a[i];
var stack = [];
for (var i = 0; i < 100000; i++) stack.push(i);
while (stack.length > 50000) stack.pop();
var joined = a.slice(0, 1000).concat([1, 2, 3]).reverse().join(",").length;
print(sum, stack.length, joined);

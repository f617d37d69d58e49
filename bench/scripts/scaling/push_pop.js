var a = [];
for (var i = 0; i < N; i++) a.push(i);
while (a.length) a.pop();

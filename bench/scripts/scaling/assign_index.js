var a = [];
for (var i = 0; i < N; i++) a[i] = i;

var list = [];
for (var i = 0; i < N; i++) list[i % 1000] = {index: i, name: "o"};

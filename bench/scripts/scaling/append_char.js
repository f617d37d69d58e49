var s = "";
for (var i = 0; i < N; i++) s += "c";

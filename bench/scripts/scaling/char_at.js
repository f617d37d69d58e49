var s = "";
for (var i = 0; i < N / 100; i++) s += "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv";
var n = 0;
for (var i = 0; i < s.length; i++) if (s.charAt(i) == "a") n++;

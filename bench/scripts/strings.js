// Building, searching and cutting strings.
var s = "";
for (var i = 0; i < 20000; i++) s += String.fromCharCode(97 + i % 26);
var count = 0, at = 0;
while ((at = s.indexOf("xyz", at)) >= 0) { count++; at++; }
var upper = s.substring(100, 5000).toUpperCase();
var parts = s.split("a").length;
var codes = 0;
for (var i = 0; i < s.length; i += 3) codes += s.charCodeAt(i);
print(s.length, count, upper.charAt(10), parts, codes);

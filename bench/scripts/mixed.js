// A little of everything: a word count with objects, arrays, strings and sorting.
var words = "the quick brown fox jumps over the lazy dog and the dog sleeps".split(" ");
var counts = {};
for (var round = 0; round < 3000; round++) {
    for (var i = 0; i < words.length; i++) {
        var w = words[i];
        counts[w] = (counts[w] || 0) + 1;
    }
}
var keys = [];
for (var k in counts) keys.push(k);
keys.sort(function (a, b) { return counts[b] - counts[a] || (a < b ? -1 : 1); });
var out = [];
for (var i = 0; i < 3; i++) out.push(keys[i] + ":" + counts[keys[i]]);
print(out.join(" "));

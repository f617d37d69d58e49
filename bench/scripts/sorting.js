// Sorting numbers, strings and records.
var seed = 42;
function random() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed; }
var numbers = [], words = [], people = [];
for (var i = 0; i < 20000; i++) numbers.push(random() % 100000);
for (var i = 0; i < 10000; i++) words.push("w" + random() % 50000);
for (var i = 0; i < 5000; i++) people.push({name: "p" + i, age: random() % 90});
numbers.sort(function (a, b) { return a - b; });
words.sort();
people.sort(function (a, b) { return a.age - b.age || (a.name < b.name ? -1 : 1); });
print(numbers[0] <= numbers[19999], words[0] <= words[9999], people[0].age);

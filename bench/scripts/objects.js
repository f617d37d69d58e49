// Constructors, prototypes and property access.
function Point(x, y) { this.x = x; this.y = y; }
Point.prototype.add = function (other) { return new Point(this.x + other.x, this.y + other.y); };
Point.prototype.length2 = function () { return this.x * this.x + this.y * this.y; };
var sum = new Point(0, 0), step = new Point(1, 2), total = 0;
for (var i = 0; i < 100000; i++) {
    sum = sum.add(step);
    total += sum.length2() % 7;
}
var table = {};
for (var i = 0; i < 20000; i++) table["key" + (i % 500)] = i;
print(sum.x, sum.y, total, table.key42);

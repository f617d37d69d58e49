// Dates: making, reading and formatting.
var start = new Date(2000, 0, 1), days = 0, leap = 0;
for (var i = 0; i < 20000; i++) {
    var d = new Date(start.getTime() + i * 86400000);
    if (d.getDate() == 29 && d.getMonth() == 1) leap++;
    days += d.getDay();
}
// Each interpreter writes dates in its own way, and reads back what it writes.
var parsed = Date.parse(new Date(start.getTime() + 1000).toString()) - start.getTime();
print(leap, days, parsed, new Date(0).getUTCFullYear());

// Dates: making, reading and formatting.
var start = new Date(2000, 0, 1), days = 0, leap = 0;
for (var i = 0; i < 20000; i++) {
    var d = new Date(start.getTime() + i * 86400000);
    if (d.getDate() == 29 && d.getMonth() == 1) leap++;
    days += d.getDay();
}
var parsed = Date.parse("Sat, 01 Jan 2000 00:00:00 GMT");
print(leap, days, parsed, new Date(0).getUTCFullYear());

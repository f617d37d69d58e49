// Floating point: a Mandelbrot count and a series.
var inside = 0;
for (var y = -1.5; y < 1.5; y += 0.03) {
    for (var x = -2; x < 1; x += 0.03) {
        var zr = 0, zi = 0, k = 0;
        while (k < 50 && zr * zr + zi * zi < 4) {
            var t = zr * zr - zi * zi + x;
            zi = 2 * zr * zi + y;
            zr = t;
            k++;
        }
        if (k == 50) inside++;
    }
}
var pi = 0;
for (var n = 0; n < 100000; n++) pi += (n % 2 ? -4 : 4) / (2 * n + 1);
print(inside, Math.round(pi * 1000) / 1000, Math.sqrt(2) * Math.sin(1));

// x = a[j] and y = a[k], ten to a round, in a function whose variables have places in its frame.
function run(rounds) {
    var a = [1, 2, 3, 4], j = 1, k = 2, x = 0, y = 0;
    for (var i = 0; i < rounds; i++) {
        x = a[j]; y = a[k]; x = a[j]; y = a[k]; x = a[j];
        y = a[k]; x = a[j]; y = a[k]; x = a[j]; y = a[k];
    }
    return [x, y, a];
}
print(run(400000));

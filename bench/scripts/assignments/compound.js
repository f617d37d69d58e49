// x += 3 and y += 1, ten to a round, in a function whose variables have places in its frame.
function run(rounds) {
    var a = [1, 2, 3, 4], j = 1, k = 2, x = 0, y = 0;
    for (var i = 0; i < rounds; i++) {
        x += 3; y += 1; x += 3; y += 1; x += 3;
        y += 1; x += 3; y += 1; x += 3; y += 1;
    }
    return [x, y, a];
}
print(run(400000));

// Defines a function that fails when another file calls it.


function fail() {
    return null.x;
}

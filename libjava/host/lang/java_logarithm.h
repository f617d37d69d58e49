#pragma once
// The natural logarithm as the 1.1 API's Math page asks for it: the published algorithm of
// reduction to [sqrt(2)/2, sqrt(2)) and an odd series in s = f / (2 + f), so that Java programs
// get the same bits here as on other Java machines, which a C library's logarithm does not give.

/// The natural logarithm of `value`: NaN for a negative value or NaN, negative infinity for
/// either zero, infinity for infinity. Within one unit in the last place.
[[nodiscard]] double cvJavaLogarithm(double value);

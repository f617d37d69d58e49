#pragma once
// Reduction of an angle by multiples of pi/2, for sine and cosine.

/// x = n pi/2 + r, with |r| at most a little over pi/4: r as high + low (low below half a unit in
/// the last place of high), and n's last two bits, which say the quadrant.
struct CvHalfPiRemainder {
    int quadrant;
    double high;
    double low;
};

/// The remainder of finite `x`, exact to well below a unit in the last place of `high`.
[[nodiscard]] CvHalfPiRemainder cvReduceByHalfPi(double x);

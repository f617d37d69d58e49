// Bit operations: a checksum and population counts.
function popcount(x) { var n = 0; while (x) { x &= x - 1; n++; } return n; }
var crc = 0xFFFFFFFF, bits = 0;
for (var i = 0; i < 200000; i++) {
    crc = (crc >>> 8) ^ ((crc ^ i) & 0xFF) * 0x01000193;
    crc = crc ^ (crc << 5) ^ (crc >> 3);
    bits += popcount(i & 0xFFFF);
}
print(crc >>> 0, bits);

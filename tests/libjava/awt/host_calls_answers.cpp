// The kernel fixtures that these tests share ask whether the fake host has memory; here the real
// host answers, and the flag only satisfies the fixtures.
bool gFakeHostHasFreeMemory = true;

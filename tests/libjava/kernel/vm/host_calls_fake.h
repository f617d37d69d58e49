#pragma once
// The kernel tests' own answers to the host calls (host_calls_fake.cpp).

/// Whether the fake host lets the heap take more memory; true unless a test says otherwise.
extern bool gFakeHostHasFreeMemory;

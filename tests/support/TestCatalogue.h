#pragma once

#include "uEnvironment.h"

class Tdm;

// The catalogue a test works on: the one its fixture opened, or the test set itself.
inline Tdm*& TestCatalogue()
{
    static Tdm* current = nullptr;
    return current;
}

// The portable drive's variable as the program's own service handles it: it keeps nothing of
// its own, so one serves every test.
inline TEnvironment& TestEnvironment()
{
    static TEnvironment environment;
    return environment;
}

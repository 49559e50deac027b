#pragma once

class Tdm;

// The catalogue a test works on: the one its fixture opened, or the test set itself.
inline Tdm*& TestCatalogue()
{
    static Tdm* current = nullptr;
    return current;
}

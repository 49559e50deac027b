#pragma once

#include <QColor>

#include <cmath>

// The WCAG 2 contrast of colours, computed here apart from the program's own, so the tests
// measure what a reader sees rather than repeat the code under test.

// Relative luminance: 0 for black, 1 for white.
inline double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// From 1 (the same luminance) to 21 (black on white), whichever colour is the lighter.
inline double ContrastOf(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

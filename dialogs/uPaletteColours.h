#pragma once

#include <QColor>
#include <QPalette>

class QLabel;

// Texts that stand apart from the others take their colours from the palette, so they stay
// readable on a light theme and on a dark one alike.
enum class TTextTone {
    Hint,    // an example beside a field: the palette's placeholder colour
    Warning, // a caution: red, as light or as dark as the background needs
};

// The contrast readers need for text, as the accessibility guidelines (WCAG AA) measure it.
constexpr double ReadableContrast = 4.5;

// The WCAG contrast of two opaque colours: 1 for the same luminance, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The tone's colour on the palette's window, at least ReadableContrast against it.
QColor ToneColour(const QPalette& palette, TTextTone tone);

// Draws the label's text in the tone, and again whenever its palette changes (another theme).
void SetTextTone(QLabel* label, TTextTone tone);

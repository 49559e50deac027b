#pragma once

// What drawing an SVG picture from a stick may cost, told from its text before anything draws
// it. One pass with Qt's XML stream reader counts what makes drawing slow or large: elements,
// their nesting, gradients and their stops, path data, text, style sheets, and the elements
// each <use> draws again. A picture within every bound below draws at the standard icon size
// in under half a second and 100 MiB, as measured; real program icons stay far inside them.

#include <QByteArray>

namespace SvgBound {
constexpr qsizetype Bytes = 1024 * 1024;
constexpr int Elements = 20000;
constexpr int Depth = 64;   // elements inside elements
constexpr int UseChain = 8; // a <use> of an element holding a <use> of ...
constexpr int Gradients = 256;
constexpr int Stops = 1000;
// Drawing work: 1 for each element, 16 more for each shape (filling and stroking it, each with a
// gradient, costs most), 8 for each character of text, 1 for each number or command of path
// data; an element a <use> draws again counts again.
constexpr qint64 DrawingWork = 30000;
constexpr qint64 ShapeWork = 16;
constexpr qint64 CharacterWork = 8;
// Style sheets are matched against every element: their bytes times the elements.
constexpr qint64 StyleWork = 4000000;
// Width, height and each number of a viewBox.
constexpr double Coordinate = 1000000;
} // namespace SvgBound

enum class TSvgBounds {
    Within,
    TooLarge,         // more bytes than SvgBound::Bytes
    Malformed,        // no well-formed XML (as a compressed SVG is not)
    Entities,         // entity declarations, which can expand without bound
    OutsideReference, // a link, url() or @import to anything outside the document, or an <image>
    OwnFonts,         // SVG fonts: each character draws a path of the picture's own
    BadSize,          // a width, height or viewBox that is no number, not above 0, or too large
    TooDeep,          // nesting or <use> chains too deep (a <use> cycle is endless)
    TooManyElements,
    TooManyGradients,
    TooManyStops,
    Dashes,        // dashed strokes: their cost grows with the length drawn, not the text
    TooMuchStyle,  // SvgBound::StyleWork
    TooMuchDrawing // SvgBound::DrawingWork
};

// Whether the SVG text may be drawn, or the first bound it breaks.
TSvgBounds CheckSvgBounds(const QByteArray& bytes);

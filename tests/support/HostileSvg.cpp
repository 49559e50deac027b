/*
 * Builds SVG documents that are costly or odd to draw, each sized by its arguments: many shapes,
 * deep nesting, many gradients, repeated use references, nested entities, huge filters, dashes and
 * strokes, large style sheets, and verbatim size or reference attributes. One ordinary icon is
 * included for comparison. Most wrap their content in the same 64 by 64 header.
 */
#include "HostileSvg.h"

namespace {

const QByteArray Head = "<svg xmlns='http://www.w3.org/2000/svg' "
                        "xmlns:xlink='http://www.w3.org/1999/xlink' width='64' height='64' "
                        "viewBox='0 0 64 64'>";
const QByteArray Tail = "</svg>";

QByteArray Number(double value)
{
    return QByteArray::number(value, 'g', 4);
}

QByteArray Colour(int i)
{
    // The result is always six hex digits from #100000 to #fffffe. For example, i = 1 gives
    // 0x100000 + 7919 = 0x101eef, so the colour is "#101eef".
    return QByteArray::number(0x100000 + (i * 7919) % 0xefffff, 16).prepend('#');
}

} // namespace

QByteArray SvgOfShapes(qsizetype bytes)
{
    const QByteArray shape = "<rect x='1' y='1' width='30' height='30' fill='#123456'/>";
    QByteArray svg = Head;
    svg.reserve(bytes);
    // Shapes are added only while the closing tag still fits within the asked size. The spaces
    // added next make the length exact, but when Head and Tail alone are longer than bytes, the
    // result is longer, because leftJustified does not cut.
    while (svg.size() + shape.size() + Tail.size() <= bytes)
        svg += shape;
    svg += Tail;
    return svg.leftJustified(bytes, ' ');
}

QByteArray NestedSvg(int depth)
{
    // The svg element, depth − 2 groups and the rect together nest depth levels. For example,
    // depth 5 gives svg, three g and a rect. A depth below 3 gives no groups, because repeated
    // returns empty.
    return Head + QByteArray("<g>").repeated(depth - 2) +
           "<rect width='64' height='64' fill='#0000ff'/>" +
           QByteArray("</g>").repeated(depth - 2) + Tail;
}

QByteArray GradientSvg(int gradients, int stopsEach, int shapes)
{
    QByteArray svg = Head + "<defs>";
    for (int g = 0; g < gradients; ++g) {
        // With a tiny radius and reflect spread, each gradient repeats mirrored many times across
        // a shape.
        svg += "<radialGradient id='g" + QByteArray::number(g) +
               "' fx='0.9' fy='0.9' r='0.01' spreadMethod='reflect'>";
        for (int s = 0; s < stopsEach; ++s)
            svg += "<stop offset='" + Number(double(s) / stopsEach) + "' stop-color='" +
                   Colour(g * stopsEach + s) + "' stop-opacity='0.5'/>";
        svg += "</radialGradient>";
    }
    svg += "</defs>";
    // Circle i fills with gradient i % gradients and strokes with the next one. With 3 gradients,
    // circle 2 uses g2 and g0. When shapes is positive, gradients must be at least 1.
    for (int i = 0; i < shapes; ++i)
        svg += "<circle cx='32' cy='32' r='32' fill='url(#g" + QByteArray::number(i % gradients) +
               ")' stroke='url(#g" + QByteArray::number((i + 1) % gradients) +
               ")' stroke-width='9' opacity='0.7'/>";
    return svg + Tail;
}

QByteArray UseBombSvg(int levels, int fanOut)
{
    QByteArray svg = Head + "<defs><rect id='l0' width='64' height='64' fill='#ff0000'/>";
    for (int level = 1; level <= levels; ++level) {
        // Each level's group holds fanOut uses of the level below, so the document stays small
        // while the shapes multiply.
        const QByteArray below = "<use xlink:href='#l" + QByteArray::number(level - 1) + "'/>";
        svg += "<g id='l" + QByteArray::number(level) + "'>" + below.repeated(fanOut) + "</g>";
    }
    // The final use draws l0 fanOut^levels times. For example, 3 levels with a fan-out of 10 give
    // 1000 rects from 30 use elements.
    return svg + "</defs><use xlink:href='#l" + QByteArray::number(levels) + "'/>" + Tail;
}

QByteArray EntityBombSvg()
{
    QByteArray svg = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY l0 'lol'>";
    // Each of the nine levels refers ten times to the one below, so &l9; would expand to 10^9
    // copies of "lol".
    for (int level = 1; level <= 9; ++level)
        svg += "<!ENTITY l" + QByteArray::number(level) + " '" +
               ("&l" + QByteArray::number(level - 1) + ";").repeated(10) + "'>";
    return svg + "]>" + Head + "<text y='32'>&l9;</text>" + Tail;
}

QByteArray SizedSvg(const QByteArray& width, const QByteArray& height, const QByteArray& viewBox)
{
    // The arguments go in verbatim and size the rect as well, so units, negatives or malformed
    // values reach the parser unchanged. No Head is used here.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + width + "' height='" + height +
           "' viewBox='" + viewBox + "'><rect width='" + width + "' height='" + height +
           "' fill='#ff0000'/></svg>";
}

QByteArray FilteredSvg(int shapes)
{
    // The filter region is twenty times each shape's box, with a blur of standard deviation 1000,
    // and every rect goes through it.
    QByteArray svg = Head + "<defs><filter id='blur' x='-10' y='-10' width='20' height='20'>"
                            "<feGaussianBlur stdDeviation='1000'/><feOffset dx='3'/>"
                            "<feColorMatrix type='saturate' values='0.5'/></filter></defs>";
    for (int i = 0; i < shapes; ++i)
        svg += "<rect width='64' height='64' fill='" + Colour(i) + "' filter='url(#blur)'/>";
    return svg + Tail;
}

QByteArray DashedSvg()
{
    // The path makes 2000 diagonal segments, each about 90.5 units long, with a 1,1 dash and a
    // 200-wide round-joined stroke, which comes to roughly 90,000 dashes.
    return Head +
           "<path stroke='#ff0000' stroke-width='200' stroke-linejoin='round' "
           "style='stroke-dasharray:1,1' fill='none' d='M0 0" +
           QByteArray(" L64 64 L0 0").repeated(1000) + "'/>" + Tail;
}

QByteArray StyledSvg(int bytes, int shapes)
{
    QByteArray sheet;
    // Rules are added until the sheet reaches the given size, so it can run over by one rule.
    for (int rule = 0; sheet.size() < bytes; ++rule) {
        const QByteArray name = QByteArray::number(rule);
        sheet += "g g g g g g g g .c" + name + " rect, g > .c" + name + ", #x" + name +
                 " * {fill:" + Colour(rule) + "}\n";
    }
    // Only class "c1" appears in the content, so the other rules' class selectors match none of
    // the rects, which sit ten groups deep.
    return Head + "<style>" + sheet + "</style>" + QByteArray("<g>").repeated(10) +
           QByteArray("<rect class='c1' width='9' height='9'/>").repeated(shapes) +
           QByteArray("</g>").repeated(10) + Tail;
}

QByteArray StrokedPathSvg(int numbers)
{
    QByteArray data = "M0 0";
    // Even counts give exactly that many coordinates and odd counts one more. For example, numbers
    // 6 adds i = 2 and 4 to "M0 0". Points stay within 0 to 63; i = 2 gives 10, 42.
    for (int i = 2; i < numbers; i += 2)
        data += " L" + QByteArray::number((i * 37) % 64) + ' ' + QByteArray::number((i * 53) % 64);
    return Head +
           "<path stroke='#ff0000' stroke-width='200' stroke-linejoin='round' "
           "stroke-linecap='round' fill='#0000ff' d='" +
           data + "'/>" + Tail;
}

QByteArray StrokedTextSvg(int characters)
{
    // Each of the given number of "W" glyphs is stroked 20 wide at font size 64.
    return Head + "<text x='0' y='60' font-size='64' stroke='#ff0000' stroke-width='20'>" +
           QByteArray(characters, 'W') + "</text>" + Tail;
}

QByteArray ReferringSvg(const QByteArray& reference)
{
    // The reference markup goes in verbatim, before a blue rect that covers the whole canvas.
    return Head + reference + "<rect width='64' height='64' fill='#0000ff'/>" + Tail;
}

QByteArray IconLikeSvg()
{
    // Ordinary icon features: metadata in other namespaces, a gradient that takes its stops by
    // reference, a radial highlight, style attributes and a group reused with a transform.
    return "<?xml version='1.0' encoding='UTF-8'?>\n"
           "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
           "xmlns:cc='http://creativecommons.org/ns#' width='48' height='48' "
           "viewBox='0 0 48 48'>\n"
           "<metadata><rdf:RDF><cc:Work rdf:about=''><cc:license "
           "rdf:resource='http://creativecommons.org/licenses/by-sa/4.0/'/></cc:Work>"
           "</rdf:RDF></metadata>\n"
           "<defs><linearGradient id='stops'><stop offset='0' stop-color='#3050ff'/>"
           "<stop offset='1' stop-color='#0010c0'/></linearGradient>"
           "<linearGradient id='fill' xlink:href='#stops' x1='0' y1='0' x2='0' y2='48' "
           "gradientUnits='userSpaceOnUse'/>"
           "<radialGradient id='shine' cx='24' cy='14' r='20' gradientUnits='userSpaceOnUse'>"
           "<stop offset='0' stop-color='#ffffff' stop-opacity='0.6'/>"
           "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient></defs>\n"
           "<circle cx='24' cy='24' r='22' fill='url(#fill)' "
           "style='stroke:#000020;stroke-width:1.5;stroke-dasharray:none;stroke-opacity:0.8'/>\n"
           "<path d='m 8.5,20.2 c 3.1,-9.4 13.2,-14.8 22.8,-11.5 4.2,1.4 7.5,4.4 9.6,8.1 "
           "C 31.4,12.9 18.7,14.3 8.5,20.2 Z' fill='url(#shine)'/>\n"
           "<g id='mark'><path d='M 16,30 L 22,36 L 34,22' fill='none' stroke='#ffffff' "
           "stroke-width='3' stroke-linecap='round' stroke-linejoin='round'/></g>\n"
           "<use xlink:href='#mark' transform='translate(0,-6)' opacity='0.3'/>\n"
           "</svg>\n";
}

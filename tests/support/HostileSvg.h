#pragma once

#include <QByteArray>

// SVG pictures made at test time as a hostile stick may hold them: each costs far more to draw
// than its bytes suggest, or reaches for more than the picture. Each draws on a 64 x 64 canvas.

// Filled rectangles until the text is `bytes` long.
QByteArray SvgOfShapes(qsizetype bytes);
// A rectangle inside `depth` elements, the <svg> included.
QByteArray NestedSvg(int depth);
// `gradients` gradients of `stopsEach` stops, filling and stroking `shapes` translucent shapes in
// turn.
QByteArray GradientSvg(int gradients, int stopsEach, int shapes);
// `levels` groups, each drawing the one before `fanOut` times with <use>: fanOut^levels
// rectangles.
QByteArray UseBombSvg(int levels, int fanOut);
// Entities of ten times the one before ("billion laughs"), the last in a <text>.
QByteArray EntityBombSvg();
// A red square on a canvas of the given width, height and viewBox attributes.
QByteArray SizedSvg(const QByteArray& width, const QByteArray& height, const QByteArray& viewBox);
// `shapes` shapes, each with a wide blur filter.
QByteArray FilteredSvg(int shapes);
// A long zigzag, stroked wide with short dashes.
QByteArray DashedSvg();
// A style sheet of at least `bytes` with descendant selectors, matched against `shapes` shapes
// 10 groups deep.
QByteArray StyledSvg(int bytes, int shapes);
// A path of `numbers` numbers, stroked wide with round joins: the costliest path per number.
QByteArray StrokedPathSvg(int numbers);
// `characters` characters of large text, stroked wide.
QByteArray StrokedTextSvg(int characters);
// An SVG that refers to something outside it, as `reference` (an element's text).
QByteArray ReferringSvg(const QByteArray& reference);
// What a real program icon looks like: a few gradients, a circle, paths, metadata and a style
// attribute as drawing programs write them.
QByteArray IconLikeSvg();

/*
 * Decides whether SVG text stays within the SvgBound limits by reading it once with a
 * QXmlStreamReader and stopping at the first bound it breaks. CheckSvgBounds rejects oversized
 * input, then TSvgScan::Result pulls one token at a time. Start checks each element's name and
 * attributes and pushes a TOpen. Characters adds text work or collects style-sheet text. End folds
 * the closed element's work and <use> targets into its holder, files it under its id, and checks a
 * finished style sheet. Finish runs only after a well-formed end: it weighs style bytes against
 * the element count and expands each <use> target through Expanded, which remembers each id's cost
 * and limits chain depth.
 */
#include "uSvgBounds.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

bool IsOneOf(QStringView name, std::initializer_list<QLatin1StringView> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](QLatin1StringView each) { return name == each; });
}

bool IsShape(QStringView name)
{
    return IsOneOf(name, {QLatin1StringView("rect"), QLatin1StringView("circle"),
                          QLatin1StringView("ellipse"), QLatin1StringView("line"),
                          QLatin1StringView("polyline"), QLatin1StringView("polygon"),
                          QLatin1StringView("path")});
}

// A name without its namespace prefix. Qt's SVG reader takes names as written, so an element or
// attribute of any prefix is checked as if it had none.
QStringView LocalName(QStringView qualifiedName)
{
    // lastIndexOf gives -1 when there is no colon, so mid(0) keeps the whole name; "xlink:href"
    // gives "href".
    return qualifiedName.mid(qualifiedName.lastIndexOf(u':') + 1);
}

bool IsText(QStringView name)
{
    return IsOneOf(name, {QLatin1StringView("text"), QLatin1StringView("tspan"),
                          QLatin1StringView("textArea"), QLatin1StringView("textPath"),
                          QLatin1StringView("tref")});
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The numbers and commands of path data or of a point list.
qint64 PathDataWork(QStringView data)
{
    // A new number starts on a digit or dot outside a number, on a second dot, or on a dot after
    // an exponent, so "M10.5.5e-3L" counts M, 10.5, .5e-3 and L: 4.
    qint64 work = 0;
    bool inNumber = false;
    bool seenDot = false;
    bool inExponent = false;
    QChar previous;
    for (const QChar c : data) {
        if (IsAsciiDigit(c) || c == u'.') {
            if (!inNumber || (c == u'.' && (seenDot || inExponent))) {
                ++work;
                seenDot = false;
                inExponent = false;
            }
            inNumber = true;
            seenDot = seenDot || c == u'.';
        } else if (inNumber && !inExponent && (c == u'e' || c == u'E')) {
            inExponent = true;
        } else if (!(inExponent && (c == u'+' || c == u'-') &&
                     (previous == u'e' || previous == u'E'))) {
            inNumber = false;
            if (c.isLetter())
                ++work;
        }
        previous = c;
    }
    return work;
}

bool IsNone(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    // Text made only of spaces counts as no value, the same as "none" in any case.
    return trimmed.isEmpty() || trimmed.compare(u"none", Qt::CaseInsensitive) == 0;
}

// Whether style text (a style attribute or a style sheet) dashes a stroke.
bool DeclaresDashes(QStringView style)
{
    // The capture stops at ';', '}' or '!', so "stroke-dasharray: none !important" captures "none
    // " and is not a dash; every declaration is checked, so a later one that dashes still counts.
    static const QRegularExpression dashes(QStringLiteral("stroke-dasharray\\s*:\\s*([^;}!]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : dashes.globalMatch(style)) {
        if (!IsNone(match.capturedView(1)))
            return true;
    }
    return false;
}

// Whether text (an attribute's value or a style sheet) refers to anything outside the
// document: a url() not of "#name", or a style sheet's @import.
bool ReachesOutside(QStringView text)
{
    // The capture is the first character after url(, an optional quote and spaces; anything but
    // '#', including nothing at the end of the text, counts as outside: url('#g') stays in,
    // url(other.svg) does not.
    static const QRegularExpression url(QStringLiteral("url\\s*\\(\\s*['\"]?\\s*(.?)"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (text.contains(u"@import", Qt::CaseInsensitive))
        return true;
    for (const QRegularExpressionMatch& match : url.globalMatch(text)) {
        if (match.capturedView(1) != u"#")
            return true;
    }
    return false;
}

bool IsSaneNumber(double value)
{
    // isfinite also rejects NaN and infinities, which pass an abs comparison wrongly or not at
    // all.
    return std::isfinite(value) && std::abs(value) <= SvgBound::Coordinate;
}

// A width or height: a number above 0, with or without a unit.
bool IsSaneLength(QStringView text)
{
    // Only the leading number is parsed and any unit after it is ignored: "12px" gives 12, "-3"
    // fails the test above 0, and "px" does not match.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return false;
    const double value = match.capturedView(1).toDouble();
    return IsSaneNumber(value) && value > 0;
}

// A viewBox: four numbers, the width and height above 0.
bool IsSaneViewBox(QStringView text)
{
    static const QRegularExpression separator(QStringLiteral("[\\s,]+"));
    // Runs of spaces and commas separate the parts: "0 0 24 24" gives four, while "0,0,24" gives
    // three and fails.
    const QList<QStringView> parts = text.trimmed().split(separator, Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    QList<double> numbers;
    for (const QStringView part : parts) {
        bool ok = false;
        numbers.append(part.toDouble(&ok));
        if (!ok || !IsSaneNumber(numbers.last()))
            return false;
    }
    // Only width and height must be above 0; min-x and min-y may be negative within Coordinate.
    return numbers[2] > 0 && numbers[3] > 0;
}

TSvgBounds AttributesBound(QStringView element, const QXmlStreamAttributes& attributes)
{
    // The size checks apply to every <svg> element, nested ones included.
    const bool isSvg = element == u"svg";
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = LocalName(attribute.qualifiedName());
        const QStringView value = attribute.value();
        // Every attribute's value is scanned for url() and @import, not only style. The first
        // attribute that breaks a bound decides, in this order: outside reference, then dashes,
        // then size.
        if ((name == u"href" && !value.trimmed().startsWith(u'#')) || ReachesOutside(value))
            return TSvgBounds::OutsideReference;
        if ((name == u"stroke-dasharray" && !IsNone(value)) ||
            (name == u"style" && DeclaresDashes(value)))
            return TSvgBounds::Dashes;
        if (isSvg && (((name == u"width" || name == u"height") && !IsSaneLength(value)) ||
                      (name == u"viewBox" && !IsSaneViewBox(value))))
            return TSvgBounds::BadSize;
    }
    return TSvgBounds::Within;
}

// The names that a <use> draws again.
QStringList UseTargets(const QXmlStreamAttributes& attributes)
{
    QStringList targets;
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (LocalName(attribute.qualifiedName()) == u"href")
            targets.append(attribute.value().trimmed().mid(1).toString());
    }
    return targets;
}

class TSvgScan {
public:
    explicit TSvgScan(const QByteArray& bytes)
        : m_xml(bytes)
    {
        // As Qt's SVG reader: a prefix that no namespace declares is no fault.
        m_xml.setNamespaceProcessing(false);
    }

    TSvgBounds Result();

private:
    // What an element draws: itself and all it holds, each <use> drawn once, and the names
    // that each <use> among them draws again.
    struct TDrawn {
        // Starts at the element's own cost; End adds the cost of each child as it closes.
        qint64 Work = 0;
        QStringList UseTargets;
    };
    struct TOpen {
        QString Id;
        TDrawn Drawn;
        bool InText = false;  // a text element or inside one
        bool InStyle = false; // a style sheet or inside one
    };
    struct TExpanded {
        qint64 Work; // with each <use> it holds drawn out
        int Chain;   // the longest chain of <use> under it
    };

    TSvgBounds Start();
    TSvgBounds End();
    void Characters();
    TSvgBounds Finish();
    std::optional<TExpanded> Expanded(const QString& id, int chain);

    QXmlStreamReader m_xml;
    // The elements open now, innermost last; the size is the current nesting depth.
    QList<TOpen> m_open;
    // A multi-hash because ids may repeat; Expanded keeps the costliest element of each id.
    QMultiHash<QString, TDrawn> m_named;
    // Cost of each id once expanded, so a target drawn by many <use> elements is worked out once.
    QHash<QString, TExpanded> m_expanded;
    int m_elements = 0;
    int m_gradients = 0;
    int m_stops = 0;
    QString m_styleSheet; // of the style element open, with all it holds
    // The characters of all style sheets together, summed as each outermost style element closes.
    qint64 m_styleBytes = 0;
    // Collects the top-level elements; Finish starts from it.
    TDrawn m_document;
};

TSvgBounds TSvgScan::Result()
{
    while (!m_xml.atEnd()) {
        // Within means keep reading; any other value ends the scan at once.
        TSvgBounds found = TSvgBounds::Within;
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Any entity declaration fails, even an unused one, and so does any reference to an
            // entity.
            if (!m_xml.entityDeclarations().isEmpty())
                return TSvgBounds::Entities;
            break;
        case QXmlStreamReader::EntityReference:
            return TSvgBounds::Entities;
        case QXmlStreamReader::StartElement:
            found = Start();
            break;
        case QXmlStreamReader::EndElement:
            found = End();
            break;
        case QXmlStreamReader::Characters:
            Characters();
            break;
        default:
            break;
        }
        if (found != TSvgBounds::Within)
            return found;
    }
    // atEnd is also true after a parse error, so hasError separates malformed text from a finished
    // document.
    return m_xml.hasError() ? TSvgBounds::Malformed : Finish();
}

TSvgBounds TSvgScan::Start()
{
    // The count rises before the test, so the 20001st element fails; elements that fail later
    // checks still count.
    if (++m_elements > SvgBound::Elements)
        return TSvgBounds::TooManyElements;
    // Tested before the push: with 64 elements open, a 65th fails.
    if (m_open.size() >= SvgBound::Depth)
        return TSvgBounds::TooDeep;
    const QStringView name = LocalName(m_xml.qualifiedName());
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (name == u"image")
        return TSvgBounds::OutsideReference;
    if (name == u"font" || name == u"font-face")
        return TSvgBounds::OwnFonts;
    if ((name == u"linearGradient" || name == u"radialGradient") &&
        ++m_gradients > SvgBound::Gradients)
        return TSvgBounds::TooManyGradients;
    if (name == u"stop" && ++m_stops > SvgBound::Stops)
        return TSvgBounds::TooManyStops;
    if (const TSvgBounds found = AttributesBound(name, attributes); found != TSvgBounds::Within)
        return found;
    TOpen open;
    // With namespace processing off, xml:id is found only under its written name.
    open.Id = attributes.value(QLatin1StringView("id")).toString();
    if (open.Id.isEmpty())
        open.Id = attributes.value(QLatin1StringView("xml:id")).toString();
    // Example: <path d="M0 0L10 10"> costs 1 + 16 + 6 = 23. A missing d or points gives empty
    // text, which costs 0.
    open.Drawn.Work = 1 + (IsShape(name) ? SvgBound::ShapeWork : 0) +
                      PathDataWork(attributes.value(QLatin1StringView("d"))) +
                      PathDataWork(attributes.value(QLatin1StringView("points")));
    // Only <use> carries targets; what they draw is counted in Finish, not here.
    if (name == u"use")
        open.Drawn.UseTargets = UseTargets(attributes);
    // The holder pointer is read before the append, which may move the list's items.
    const TOpen* holder = m_open.isEmpty() ? nullptr : &m_open.last();
    open.InText = IsText(name) || (holder && holder->InText);
    // Inherited, so text inside any element nested in a style element goes to the sheet.
    open.InStyle = name == u"style" || (holder && holder->InStyle);
    m_open.append(std::move(open));
    return TSvgBounds::Within;
}

TSvgBounds TSvgScan::End()
{
    TOpen closed = m_open.takeLast();
    // Only the outermost style element's close checks the collected sheet, once, with all nested
    // text in it.
    if (closed.InStyle && (m_open.isEmpty() || !m_open.last().InStyle)) {
        m_styleBytes += m_styleSheet.size();
        if (ReachesOutside(m_styleSheet))
            return TSvgBounds::OutsideReference;
        if (DeclaresDashes(m_styleSheet))
            return TSvgBounds::Dashes;
        m_styleSheet.clear();
    }
    // Filed after its children have already folded themselves in, so the entry covers the whole
    // subtree; a nested <use> adds its targets, not their cost.
    if (!closed.Id.isEmpty())
        m_named.insert(closed.Id, closed.Drawn);
    // The root element closes into m_document.
    TDrawn& holder = m_open.isEmpty() ? m_document : m_open.last().Drawn;
    holder.Work += closed.Drawn.Work;
    // Targets move up with each close, so every <use> in the document ends up in
    // m_document.UseTargets.
    holder.UseTargets += closed.Drawn.UseTargets;
    return TSvgBounds::Within;
}

void TSvgScan::Characters()
{
    if (m_open.isEmpty())
        return;
    TOpen& open = m_open.last();
    // Text in a style sheet is not drawing work, even inside a text element.
    if (open.InStyle)
        m_styleSheet += m_xml.text();
    else if (open.InText)
        open.Drawn.Work += SvgBound::CharacterWork * m_xml.text().size();
}

TSvgBounds TSvgScan::Finish()
{
    // Example: a 4000-character sheet with 1000 elements gives exactly 4,000,000 and passes; one
    // more element fails.
    if (m_styleBytes * m_elements > SvgBound::StyleWork)
        return TSvgBounds::TooMuchStyle;
    // This already counts every element once, including each <use> and each element it names;
    // expansion adds the named elements again.
    qint64 work = m_document.Work;
    for (const QString& target : std::as_const(m_document.UseTargets)) {
        // Chain 1: a <use> that the document itself holds.
        const std::optional<TExpanded> drawn = Expanded(target, 1);
        if (!drawn)
            return TSvgBounds::TooDeep;
        work += drawn->Work;
        // Stops at the first target that pushes the total over the bound.
        if (work > SvgBound::DrawingWork)
            return TSvgBounds::TooMuchDrawing;
    }
    // Also covers a document with no <use> at all.
    return work > SvgBound::DrawingWork ? TSvgBounds::TooMuchDrawing : TSvgBounds::Within;
}

// What the element named `id` draws when a <use> at the given depth of a chain draws it;
// nothing when the chain grows too long, as a cycle does.
std::optional<TSvgScan::TExpanded> TSvgScan::Expanded(const QString& id, int chain)
{
    // Tested before the memo is consulted or written, so a cycle recurses until the chain passes
    // UseChain and then fails at every level.
    if (chain > SvgBound::UseChain)
        return {};
    auto known = m_expanded.constFind(id);
    if (known == m_expanded.cend()) {
        // An id that no element has stays {0, 0}: it draws nothing and is remembered as such.
        TExpanded made{0, 0};
        // Walks every element filed under this id, since QMultiHash keeps equal keys together.
        for (auto named = m_named.constFind(id); named != m_named.cend() && named.key() == id;
             ++named) {
            qint64 work = named->Work;
            int below = 0;
            for (const QString& target : named->UseTargets) {
                const std::optional<TExpanded> inner = Expanded(target, chain + 1);
                if (!inner)
                    return {};
                // Capped at DrawingWork + 1, so the sum cannot overflow yet still exceeds the
                // bound.
                work = std::min(work + inner->Work, SvgBound::DrawingWork + 1);
                below = std::max(below, inner->Chain + 1);
            }
            // With repeated ids, the costliest element and the longest chain count.
            made = {std::max(made.Work, work), std::max(made.Chain, below)};
        }
        // Stored without the depth it was reached at: Chain is only the length below the id.
        known = m_expanded.insert(id, made);
    }
    // Rechecked on every call, because the memo ignores depth: a stored chain of 3 reached at
    // depth 6 gives 9, above 8, so nothing.
    if (chain + known->Chain > SvgBound::UseChain)
        return {};
    return *known;
}

} // namespace

TSvgBounds CheckSvgBounds(const QByteArray& bytes)
{
    // Checked before any parsing.
    if (bytes.size() > SvgBound::Bytes)
        return TSvgBounds::TooLarge;
    return TSvgScan(bytes).Result();
}

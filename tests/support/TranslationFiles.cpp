/*
 * Reads Qt Linguist .ts files into TTsMessage lists. It also builds sets of characters that only
 * one Chinese script has, from OpenCC's dictionaries, which the opencc_dict tool turns into text
 * first. CharactersIn, IsCjk and CharacterText then let tests look for such characters in
 * translations.
 */
#include "TranslationFiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Called with the reader on a <message> start. It reads the children up to </message>, skipping
// any it does not know, and tags the message with the context name read before it.
TTsMessage ReadMessage(QXmlStreamReader& xml, const QString& context)
{
    TTsMessage message;
    message.Context = context;
    message.Numerus = xml.attributes().value("numerus") == QLatin1String("yes");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
            message.Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            message.Comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const auto type = xml.attributes().value("type");
            // A translation typed unfinished, vanished or obsolete counts as not done.
            message.Unfinished = type == QLatin1String("unfinished") ||
                                 type == QLatin1String("vanished") ||
                                 type == QLatin1String("obsolete");
            if (!message.Numerus) {
                message.Translations.append(xml.readElementText());
                // readElementText leaves the reader on </translation>, so the outer loop goes on
                // with the next child.
                continue;
            }
            // Each child of a plural translation adds one form, in order.
            while (xml.readNextStartElement())
                message.Translations.append(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

// OpenCC's character dictionary as text: "key<TAB>candidate candidate …" per line.
QHash<uint, QList<uint>> ReadDictionary(const QString& openccDict, const QString& name)
{
    // The scratch folder goes away on return, and whether the tool worked shows only in whether
    // its output file opens.
    const QTemporaryDir scratch;
    const QString text = scratch.filePath(name + ".txt");
    QProcess::execute(openccDict, {"-i", "/usr/share/opencc/" + name + ".ocd2", "-o", text, "-f",
                                   "ocd2", "-t", "text"});
    QFile file(text);
    QHash<uint, QList<uint>> dictionary;
    if (!file.open(QIODevice::ReadOnly))
        return dictionary;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QList<uint> key = line.section('\t', 0, 0).toUcs4();
        // Only one-character keys count, and an empty line gives a zero-length key and is dropped.
        // "A<TAB>B C" maps A to [B, C] once the spaces are removed.
        if (key.size() == 1)
            dictionary.insert(key.constFirst(), line.section('\t', 1).remove(' ').toUcs4());
    }
    return dictionary;
}

QSet<uint> OnlyInOneScript(const QHash<uint, QList<uint>>& dictionary)
{
    QSet<uint> only;
    for (auto entry = dictionary.cbegin(); entry != dictionary.cend(); ++entry) {
        // With A mapped to [B], A is in only one script; with C mapped to [C, D], it is not.
        if (!entry.value().contains(entry.key()))
            only.insert(entry.key());
    }
    return only;
}

} // namespace

QList<TTsMessage> ReadTsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // qFail marks the test failed but does not leave it, so the caller gets an empty list.
        QTest::qFail(qPrintable("cannot read " + path), __FILE__, __LINE__);
        return {};
    }
    QXmlStreamReader xml(&file);
    QList<TTsMessage> messages;
    // Steps into the root element, and only its <context> children are read.
    xml.readNextStartElement(); // TS
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                messages.append(ReadMessage(xml, context));
            else
                xml.skipCurrentElement();
        }
    }
    // Messages read before an XML error are still returned, with the test failed.
    if (xml.hasError())
        QTest::qFail(qPrintable(path + ": " + xml.errorString()), __FILE__, __LINE__);
    return messages;
}

QString TsFilePath(const QString& suffix)
{
    return QStringLiteral(VELMO_SOURCE_DIR "/translations/velmo_%1.ts").arg(suffix);
}

std::optional<TChineseScripts> ReadChineseScripts()
{
    const QString openccDict = QStandardPaths::findExecutable("opencc_dict");
    // Nothing when the tool is missing or either dictionary comes out empty.
    if (openccDict.isEmpty())
        return std::nullopt;
    const auto simplifiedToTraditional = ReadDictionary(openccDict, "STCharacters");
    const auto traditionalToSimplified = ReadDictionary(openccDict, "TSCharacters");
    if (simplifiedToTraditional.isEmpty() || traditionalToSimplified.isEmpty())
        return std::nullopt;
    return TChineseScripts{OnlyInOneScript(simplifiedToTraditional),
                           OnlyInOneScript(traditionalToSimplified)};
}

QString CharactersIn(const QString& text, const QSet<uint>& set)
{
    QString found;
    for (const uint character : text.toUcs4()) {
        const QString shown = CharacterText(character);
        // Compares as text, so a character beyond 0xFFFF, which takes two UTF-16 units, is matched
        // as a whole. "ABA" with A and B in the set gives "AB".
        if (set.contains(character) && !found.contains(shown))
            found += shown;
    }
    return found;
}

bool IsCjk(uint character)
{
    return (character >= 0x2E80 && character <= 0x9FFF) ||
           (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || character >= 0x20000;
}

QString CharacterText(uint character)
{
    // A char32_t lets fromUcs4 take exactly one code point.
    const char32_t wide = character;
    return QString::fromUcs4(&wide, 1);
}

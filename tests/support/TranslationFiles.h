#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One message of a Qt Linguist .ts file.
struct TTsMessage {
    QString Context;
    QString Source;
    QString Comment; // the disambiguation
    bool Numerus = false;
    bool Unfinished = false;
    QStringList Translations; // one, or one per plural form
};

// The messages of a .ts file; fails the calling test when it cannot be read.
QList<TTsMessage> ReadTsFile(const QString& path);

// The .ts file of a language ("en", "zh_TW", "zh_CN") in the source tree.
QString TsFilePath(const QString& suffix);

// Characters that only one of the two Chinese scripts has, after OpenCC's character
// dictionaries (a Simplified character whose Traditional forms do not include itself, and the
// other way round). Nothing when OpenCC's tools or dictionaries are not installed.
struct TChineseScripts {
    QSet<uint> SimplifiedOnly;
    QSet<uint> TraditionalOnly;
};
std::optional<TChineseScripts> ReadChineseScripts();

// The characters of a text that belong to the set, each once.
QString CharactersIn(const QString& text, const QSet<uint>& set);

// One character as text.
QString CharacterText(uint character);

// True for CJK ideographs and full-width punctuation.
bool IsCjk(uint character);

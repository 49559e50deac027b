#include "uShellWords.h"

namespace {

bool PartsWords(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters a backslash escapes inside double quotes.
bool EscapableInDoubleQuotes(QChar c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

// Reads the text one word at a time; each reader starts at its opening character and leaves
// the position on the last character it used.
class TWordReader {
public:
    explicit TWordReader(const QString& text)
        : m_text(text)
    {
    }

    std::optional<QStringList> Words()
    {
        for (m_at = 0; m_at < m_text.size(); ++m_at) {
            if (!ReadCharacter())
                return std::nullopt;
        }
        EndWord();
        return m_words;
    }

private:
    bool ReadCharacter()
    {
        const QChar c = m_text[m_at];
        if (PartsWords(c)) {
            EndWord();
            return true;
        }
        if (c == '\\')
            ReadEscaped();
        else if (c == '\'')
            return ReadSingleQuoted();
        else if (c == '"')
            return ReadDoubleQuoted();
        else
            Append(c);
        return true;
    }

    void ReadEscaped()
    {
        if (m_at + 1 == m_text.size()) {
            Append('\\'); // a backslash at the very end stands for itself
            return;
        }
        ++m_at;
        if (m_text[m_at] != '\n') // a backslash and a newline join two lines
            Append(m_text[m_at]);
    }

    bool ReadSingleQuoted()
    {
        const qsizetype end = m_text.indexOf('\'', m_at + 1);
        if (end < 0)
            return false;
        StartWord();
        m_word += m_text.mid(m_at + 1, end - m_at - 1);
        m_at = end;
        return true;
    }

    bool ReadDoubleQuoted()
    {
        StartWord();
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const QChar c = m_text[m_at];
            if (c == '"')
                return true;
            const bool escape =
                c == '\\' && m_at + 1 < m_text.size() && EscapableInDoubleQuotes(m_text[m_at + 1]);
            if (!escape)
                m_word += c;
            else if (m_text[++m_at] != '\n')
                m_word += m_text[m_at];
        }
        return false;
    }

    void Append(QChar c)
    {
        StartWord();
        m_word += c;
    }

    void StartWord() { m_inWord = true; }

    void EndWord()
    {
        if (!m_inWord)
            return;
        m_words.append(m_word);
        m_word.clear();
        m_inWord = false;
    }

    const QString& m_text;
    qsizetype m_at = 0;
    QStringList m_words;
    QString m_word;
    bool m_inWord = false;
};

} // namespace

std::optional<QStringList> SplitShellWords(const QString& text)
{
    return TWordReader(text).Words();
}

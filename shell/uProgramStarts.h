#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>

class Tdm;

// The starts of stored programs, made visible: the desktop is told (its busy cursor) and the
// status bar says "正在啟動 <name>…" until the program says its first window is there or
// StartWindow has passed. Meanwhile a second start of the same program asks nothing and starts
// nothing. A start that fails says why at once. A start made is recorded in the catalogue for
// the most used; a catalogue that cannot keep it (read-only, pulled) loses only that record.
class TProgramStarts : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds StartWindow{10000};
    static constexpr std::chrono::milliseconds LookEvery{200};

    // The starts of the window that holds the part (its topmost parent), made there the first
    // time it is asked for.
    static TProgramStarts& Of(QObject* part);
    ~TProgramStarts() override; // ends the desktop's signs of the starts still under way

    void Start(Tdm& catalogue, const QString& name, const QString& fileName,
               const QString& parameters);

signals:
    void NoteShown(const QString& note);
    void NoteEnded(const QString& note);

private:
    explicit TProgramStarts(QObject* parent);
    void LookForEnds();

    struct TUnderWay {
        QString SignId;
        QString Note;
        QDeadlineTimer Deadline;
    };
    QHash<QString, TUnderWay> m_underWay; // by the stored file and parameters
    QTimer m_look;
};

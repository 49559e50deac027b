#pragma once

#include "uBackupPlaces.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <functional>

class Tdm;
enum class TCatalogueChange;

// Backs up the catalogue to both places (uBackupPlaces) after the first change of each run,
// then at most once every BackupInterval while changes come. A place that fails is skipped,
// told once a run in the status bar; the change itself never fails for it.
class TAutoBackup : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::minutes BackupInterval{10};
    using TClock = std::function<QDateTime()>;

    TAutoBackup(Tdm& catalogue, QObject* parent, TClock clock = &QDateTime::currentDateTimeUtc);

    // Whether a backup waits for its time.
    bool Waiting() const { return m_timer.isActive(); }

signals:
    void NoteShown(const QString& text);

private:
    void ChangeMade(TCatalogueChange change);
    void BackUpNow();
    void BackUpTo(const TBackupFolder& folder, const QDateTime& now);

    Tdm& m_catalogue;
    TClock m_clock;
    QTimer m_timer;
    QDateTime m_lastBackup; // invalid before the first of this run
    QSet<TBackupPlace> m_told;
};

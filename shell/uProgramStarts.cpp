/*
 * Runs stored programs and follows each start until it ends. Start launches the program, records
 * the start and opens a desktop startup sign. It also adds an entry keyed by file and parameters
 * and starts the timer. LookForEnds then polls every LookEvery and ends the sign and the note once
 * the desktop reports the start ended or the deadline passes. NoteShown and NoteEnded carry the
 * status-bar text.
 */
#include "uProgramStarts.h"

#include "uDataModule.h"
#include "uPlatform.h"
#include "uSayWhy.h"

#include <QDateTime>

namespace {

QString KeyOf(const QString& fileName, const QString& parameters)
{
    // The null character separates the two parts. Without it, "ab" with "c" and "a" with "bc"
    // would both give "abc".
    return fileName + QChar(0) + parameters;
}

void RecordStart(Tdm& catalogue, const QString& fileName)
{
    try {
        catalogue.RecordStart(fileName, QDateTime::currentSecsSinceEpoch());
    } catch (const ECatalogueFailure&) {
        // The start is what the user asked for, and it happened; the catalogue's trouble is
        // told by the next change the user makes.
    }
}

} // namespace

TProgramStarts::TProgramStarts(QObject* parent)
    : QObject(parent)
{
    m_look.setInterval(LookEvery);
    connect(&m_look, &QTimer::timeout, this, &TProgramStarts::LookForEnds);
}

TProgramStarts::~TProgramStarts()
{
    for (const TUnderWay& underWay : std::as_const(m_underWay))
        Platform().Startup->End(underWay.SignId);
}

TProgramStarts& TProgramStarts::Of(QObject* part)
{
    QObject* top = part;
    // There is one object per topmost window. It is that window's direct child, found again on
    // later calls and deleted with the window.
    while (top->parent())
        top = top->parent();
    auto* starts = top->findChild<TProgramStarts*>(QString(), Qt::FindDirectChildrenOnly);
    return starts ? *starts : *new TProgramStarts(top);
}

void TProgramStarts::Start(Tdm& catalogue, const QString& name, const QString& fileName,
                           const QString& parameters)
{
    const QString key = KeyOf(fileName, parameters);
    // A second start of the same file and parameters shows the first start's note again and
    // launches nothing.
    if (const auto underWay = m_underWay.constFind(key); underWay != m_underWay.cend()) {
        emit NoteShown(underWay->Note);
        return;
    }
    IStartupFeedback& feedback = *Platform().Startup;
    const TStartupSign sign = feedback.Begin(name);
    if (!RunProgramOrSayWhy(fileName, parameters, sign.Environment)) {
        // A failed run ends the sign at once and leaves no entry, no record and no timer.
        feedback.End(sign.Id);
        return;
    }
    // Recorded only after the program has run.
    RecordStart(catalogue, fileName);
    //: In the status bar while a program starts; %1 is its name.
    const QString note = tr("正在啟動 %1…").arg(name);
    // The deadline starts now, so after StartWindow (10 s) the entry is dropped even if the
    // desktop never reports an end.
    m_underWay.insert(key, {sign.Id, note, QDeadlineTimer(StartWindow)});
    m_look.start();
    emit NoteShown(note);
}

void TProgramStarts::LookForEnds()
{
    IStartupFeedback& feedback = *Platform().Startup;
    for (auto underWay = m_underWay.begin(); underWay != m_underWay.end();) {
        // Erasing returns the next entry, so the loop steps on only when nothing was removed.
        if (underWay->Deadline.hasExpired() || feedback.Ended(underWay->SignId)) {
            feedback.End(underWay->SignId);
            emit NoteEnded(underWay->Note);
            underWay = m_underWay.erase(underWay);
        } else {
            ++underWay;
        }
    }
    if (m_underWay.isEmpty())
        m_look.stop();
}

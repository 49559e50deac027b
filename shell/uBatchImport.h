#pragma once

#include <QObject>
#include <QStringList>

class Tdm;
class TEnvironment;
class TCatalogueView;
class TQShortCut;
struct TSearchInfo;

// Stores a shortcut the user made, unless its program is stored already: then the user is
// told and nothing is stored. A record with no program is not stored either.
void AddShortCutOnce(Tdm& catalogue, const TQShortCut& shortCut);

// The search for programs in a folder, and the import of what it found: each program is offered
// in the shortcut editor in turn, and those accepted are stored. The list is not reloaded:
// what was stored shows when the list is next loaded.
class TBatchImport : public QObject {
    Q_OBJECT

public:
    TBatchImport(Tdm& catalogue, TEnvironment& environment, const TCatalogueView& view,
                 QWidget* window);

    void ActionSearchScExecute();

signals:
    void StatusChanged(const QString& text);

private:
    // Whether the user wants the programs found imported, and on which drive they are stored
    // with a reference to it (none: as found).
    bool ImportAsked(const QStringList& found, int skipped, QString& portableDrive);
    void ImportFoundFiles(const QStringList& found, const QString& portableDrive);

    Tdm& m_catalogue;
    TEnvironment& m_environment;
    const TCatalogueView& m_view;
    QWidget* m_window;
};

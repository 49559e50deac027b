/*
 * A tray menu program item: it keeps the stored path and parameters and, when triggered, starts
 * the program through TProgramStarts with the catalogue, inside Guarded.
 */
#include "udMenuItem.h"

#include "uMessages.h"
#include "uProgramStarts.h"

TdSubMenuItem::TdSubMenuItem(Tdm& catalogue, const QString& caption, QString fileName,
                             QString parameters, QObject* parent)
    : QAction(caption, parent)
    , m_catalogue(catalogue)
    , m_fileName(std::move(fileName))
    , m_parameters(std::move(parameters))
{
    connect(this, &QAction::triggered, this, &TdSubMenuItem::Click);
}

void TdSubMenuItem::Click()
{
    // The tooltip names the program whole where the caption is cut.
    Guarded([this] {
        TProgramStarts::Of(this).Start(m_catalogue, toolTip(), m_fileName, m_parameters);
    });
}

#include "udMenuItem.h"

#include "uMessages.h"
#include "uProgramStarts.h"

TdSubMenuItem::TdSubMenuItem(const QString& caption, QString fileName, QString parameters,
                             QObject* parent)
    : QAction(caption, parent)
    , m_fileName(std::move(fileName))
    , m_parameters(std::move(parameters))
{
    connect(this, &QAction::triggered, this, &TdSubMenuItem::Click);
}

void TdSubMenuItem::Click()
{
    // The tooltip names the program whole where the caption is cut.
    Guarded([this] { TProgramStarts::Of(this).Start(toolTip(), m_fileName, m_parameters); });
}

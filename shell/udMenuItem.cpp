#include "udMenuItem.h"

#include "uMessages.h"
#include "uSayWhy.h"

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
    Guarded([this] { StartShortCutOrSayWhy(m_catalogue, m_fileName, m_parameters); });
}

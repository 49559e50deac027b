#include "uStartWords.h"

QString TStartWords::ProgramFileUnknown(const EProgramFileUnknown&)
{
    return tr("VELMO cannot tell which file it was started from: it runs through the dynamic "
              "loader, and %1 does not name its program file. Start VELMO with velmo.sh in its "
              "folder")
        .arg(ProgramFileVariable);
}

#include "uShortCutTree.h"

#include <algorithm>

void TShortCutTreeMaker::AddCategory(qint64 position, const QByteArray& storedName,
                                     TQShortCutGroup group)
{
    m_categories.append({position, storedName, std::move(group)});
}

void TShortCutTreeMaker::AddShortCut(const QByteArray& storedCategory, QByteArray storedFileName,
                                     TQShortCut shortCut)
{
    if (storedCategory.isEmpty())
        return; // NULL equals no category
    m_shortCuts[storedCategory].append({std::move(storedFileName), std::move(shortCut)});
}

QList<TCategoryShortCuts> TShortCutTreeMaker::Tree()
{
    std::sort(m_categories.begin(), m_categories.end(),
              [](const TCategory& a, const TCategory& b) { return a.Position < b.Position; });
    QList<TCategoryShortCuts> tree;
    tree.reserve(m_categories.size());
    for (const TCategory& category : std::as_const(m_categories)) {
        QList<TFiledShortCut> filed = m_shortCuts.take(category.StoredName);
        // The stored keys order as the engine's BINARY collation: their kinds, then their bytes.
        std::sort(filed.begin(), filed.end(), [](const TFiledShortCut& a, const TFiledShortCut& b) {
            return a.StoredFileName < b.StoredFileName;
        });
        TCategoryShortCuts& shown = tree.emplaceBack(TCategoryShortCuts{category.Group, {}});
        shown.ShortCuts.reserve(filed.size());
        for (TFiledShortCut& shortCut : filed) {
            shortCut.ShortCut.GroupName = category.Group.GroupName;
            shown.ShortCuts.append(std::move(shortCut.ShortCut));
        }
    }
    return tree;
}

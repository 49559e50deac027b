/*
 * Gathers one read's categories and shortcut rows in any order; Tree sorts the categories by
 * position and gives each the rows filed under exactly its stored name.
 */
#include "uShortCutTree.h"

#include <algorithm>

void TShortCutTreeMaker::AddCategory(qint64 position, const QByteArray& storedName,
                                     TQShortCutGroup group)
{
    m_categories.append({position, storedName, std::move(group)});
}

void TShortCutTreeMaker::AddShortCut(const QByteArray& storedCategory, qint64 row)
{
    if (!storedCategory.isEmpty()) // NULL equals no category
        m_rows[storedCategory].append(row);
}

QList<TCategoryShortCuts> TShortCutTreeMaker::Tree()
{
    std::sort(m_categories.begin(), m_categories.end(),
              [](const TCategory& a, const TCategory& b) { return a.Position < b.Position; });
    QList<TCategoryShortCuts> tree;
    tree.reserve(m_categories.size());
    for (const TCategory& category : std::as_const(m_categories))
        tree.append({category.Group, m_rows.take(category.StoredName)});
    return tree;
}

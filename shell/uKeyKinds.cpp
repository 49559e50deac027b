/*
 * Tests that sort one key event by its key code, modifiers, typed text or a standard key sequence.
 * Each test answers its own question and keeps no state.
 */
#include "uKeyKinds.h"

#include <QKeyEvent>
#include <QKeySequence>

bool IsTypedText(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Space and control characters such as Tab fail here, so they keep their usual meaning in the
    // list.
    return !(key.modifiers() & commands) && !key.text().isEmpty() && key.text().at(0).isPrint() &&
           !key.text().at(0).isSpace();
}

bool ReachesTheLastRow(const QKeyEvent& key)
{
    return key.matches(QKeySequence::SelectAll) || key.key() == Qt::Key_End;
}

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool IsContextMenuKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu ||
           (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

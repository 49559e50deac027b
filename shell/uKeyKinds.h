#pragma once

class QKeyEvent;

// What a key press means to the lists and the find box, whatever widget it reached.

// Text typed without Ctrl, Alt or Meta that begins with a letter, a digit or any other
// printable character: what the find box takes over from the list and the tabs.
bool IsTypedText(const QKeyEvent& key);
// Select all, or End with any modifiers: the key reaches rows the list may not have read yet.
bool ReachesTheLastRow(const QKeyEvent& key);
bool IsEnter(const QKeyEvent& key);
// The menu key, or Shift+F10 on a keyboard without one.
bool IsContextMenuKey(const QKeyEvent& key);

#pragma once

#include <QString>

// Moving selected text inside a memo by dragging it: the rule the raw
// message view's memo applies on a drop, without widgets. Positions count
// characters from 0.

// Whether position lies inside the selection (start to start + length - 1).
bool InsideSelection(int selStart, int selLength, int position);

struct TTextMove
{
    QString text;       // the text after the drop
    bool moved = false; // false: the drop changed nothing
    int newStart = 0;   // where the moved text now begins
};

// The text with the selection [selStart, selStart + selLength) moved to
// dropAt: a drop inside the selection, an empty selection or one outside
// the text changes nothing; a drop past the end lands at the end.
TTextMove MoveSelectedText(const QString &text, int selStart, int selLength, int dropAt);

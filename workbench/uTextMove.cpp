#include "workbench/uTextMove.h"

bool InsideSelection(int selStart, int selLength, int position)
{
    return selLength > 0 && position >= selStart && position <= selStart + selLength - 1;
}

TTextMove MoveSelectedText(const QString &text, int selStart, int selLength, int dropAt)
{
    TTextMove result;
    result.text = text;
    result.newStart = selStart;
    if (selLength <= 0 || selStart < 0 || selStart + selLength > text.size())
        return result;
    const int at = qBound(0, dropAt, int(text.size()));
    if (InsideSelection(selStart, selLength, at))
        return result;
    const QString selected = text.mid(selStart, selLength);
    // The selection goes in at the drop point first, then leaves its old
    // place: unchanged when that lies before the drop, shifted by the moved
    // text when it lies after.
    QString moved = text.left(at) + selected + text.mid(at);
    if (at > selStart) {
        moved.remove(selStart, selLength);
        result.newStart = at - selLength;
    } else {
        moved.remove(selStart + selLength, selLength);
        result.newStart = at;
    }
    result.text = moved;
    result.moved = moved != text;
    return result;
}

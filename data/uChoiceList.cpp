/*
 * Keeps the items and selection of TChoiceList and provides helpers that fill a list or pick an
 * item by the code part of its "code-name" text. SplitCodeText is the shared parser that
 * SelectByCode relies on.
 */
#include "data/uChoiceList.h"

#include "data/uCodeLists.h"
#include "data/uCommonFunc.h"

QString TChoiceList::text() const
{
    // The bounds are checked here as well, because selected is public and callers can set it
    // directly.
    return selected >= 0 && selected < items.size() ? items.at(selected) : QString();
}

void TChoiceList::clear()
{
    items.clear();
    selected = -1;
}

void TChoiceList::select(int index)
{
    selected = index >= 0 && index < items.size() ? index : -1;
}

QString SplitCodeText(const QString &text, bool codeSide)
{
    const QString trimmed = TrimText(text);
    if (codeSide) {
        const qsizetype dash = trimmed.indexOf(QLatin1Char('-'));
        return dash < 0 ? trimmed : trimmed.left(dash);
    }
    // The name side cuts at the last dash, so "A-B-C" gives "C", while the code side gives "A".
    const qsizetype dash = trimmed.lastIndexOf(QLatin1Char('-'));
    return dash < 0 ? trimmed : trimmed.mid(dash + 1);
}

QString SplitCodeText(const TChoiceList &list, bool codeSide)
{
    return SplitCodeText(list.text(), codeSide);
}

int SelectByCode(TChoiceList &list, const QString &code)
{
    list.selected = -1;
    for (int i = 0; i < list.count(); ++i) {
        // Item codes are trimmed but the given code is not, so a code with blanks never matches.
        if (SplitCodeText(list.items.at(i), true) == code) {
            list.selected = i;
            break;
        }
    }
    return list.selected;
}

void FillComboFromList(TChoiceList &list, const QStringList &texts, bool emptyFirst)
{
    list.clear();
    if (emptyFirst)
        list.items << QString();
    list.items << texts;
    list.select(0);
}

void FillCodeCombo(TChoiceList &list, const QString &listName, bool emptyFirst)
{
    list.clear();
    if (emptyFirst)
        list.items << QString();
    QStringList rows;
    GetCodeList(rows, listName);
    // Unlike FillComboFromList, this never selects; clear left selected at -1.
    list.items << rows;
}

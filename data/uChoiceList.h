#pragma once

#include <QString>
#include <QStringList>

// A pick-only choice list: the items of a drop-down and the selected one.
// Items are texts made of a code, "-" and a name ("PR09-已拒绝").
class TChoiceList
{
public:
    QStringList items;
    int selected = -1; // -1: nothing selected

    // The selected item, or empty text when nothing is selected.
    QString text() const;
    int count() const { return static_cast<int>(items.size()); }
    // Removes every item; nothing stays selected.
    void clear();
    // Selects the item at index; an index outside the items selects nothing.
    void select(int index);
};

// The trimmed text cut apart: with codeSide the part before the first "-",
// otherwise the part after the last "-"; the whole trimmed text when it holds
// no "-".
QString SplitCodeText(const QString &text, bool codeSide);
// The same on the selected text of a list.
QString SplitCodeText(const TChoiceList &list, bool codeSide);

// Selects the first item whose code part (its trimmed text up to the first
// "-", or the whole trimmed text) equals code exactly; nothing is selected
// when no item matches. Gives the selected index or -1.
int SelectByCode(TChoiceList &list, const QString &code);

// Clears the list, adds an empty item first when emptyFirst is set, then the
// texts; the first item, if any, is selected.
void FillComboFromList(TChoiceList &list, const QStringList &texts, bool emptyFirst);

// Clears the list, adds an empty item first when emptyFirst is set, then the
// rows of the named code list (GetCodeList); nothing is selected.
void FillCodeCombo(TChoiceList &list, const QString &listName, bool emptyFirst);

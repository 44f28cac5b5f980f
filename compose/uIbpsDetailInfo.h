#pragma once

#include "compose/uTemplateRow.h"

#include <QList>
#include <QString>
#include <QStringList>

class TRowSet;

// One template row of an XML message type (ibpsDetail), as the engine keeps
// it: every string trimmed, integers read with 0 for anything that is no
// number, the current value starting as the trimmed 默认值.
struct TIbpsDetailInfo : TTemplateRow
{
    QString IbpsType;
    int Indent = 0;
    QString DisplayName;
    QString CMTTag;
    int ChildListGroup = 0;
    int 加签要素 = 0;
    QString LoadingCheckFlag;
    QString LoadingCheckField;

    static TIbpsDetailInfo FromRow(const TRowSet &rows, int row);
};

using TFields = QList<TIbpsDetailInfo>;

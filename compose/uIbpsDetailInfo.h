#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TRowSet;

// One template row of an XML message type (ibpsDetail), as the engine keeps
// it: every string trimmed, integers read with 0 for anything that is no
// number, the current value starting as the trimmed 默认值.
struct TIbpsDetailInfo
{
    QString IbpsType;
    QString Tag;
    int Kind = 0; // 1: literal markup row; 0: value element; other: renders like 0
    int Indent = 0;
    QString 要素名称;
    QString 默认值;
    QString 特殊标记;
    QString 特殊标记参数;
    int DisplayWidth = 0;
    int DisplayFlag = 0;
    QString DisplayName;
    int AdditionFlag = 0; // 0 always, 1 business type/kind, 3 listed values, 4 never
    QString BusinessType;
    QString BusinessKind;
    QString CMTTag;
    int ListGroup = 0;
    int ChildListGroup = 0;
    QString Xml类型;
    QString 是否强制项;
    int 加签要素 = 0;
    QString 属性符号;
    QString LoadingCheckFlag;
    QString LoadingCheckField;

    QString Value;          // current value
    QStringList ListValues; // values of the row's repetitions

    static TIbpsDetailInfo FromRow(const TRowSet &rows, int row);
};

using TFields = QList<TIbpsDetailInfo>;

// One list filter of the stored messages.
struct TFilterField
{
    QString Tag;
    QString 要素名称;
    QString Value;
    QString Operator; // "=", "like" or ">"
};

using TFilterFields = QList<TFilterField>;

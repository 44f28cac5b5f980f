#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What every template row has, whatever the generation: the element it
// stands for, how its value is made, how a window shows it, and the values a
// message holds for it while it is composed. Strings are kept trimmed.
struct TTemplateRow
{
    QString Tag;
    int Kind = 0; // 1: literal markup row; 0: value element; other: renders like 0
    QString 要素名称; // the key by which windows and stored messages address the row
    QString 默认值;
    QString 特殊标记;
    QString 特殊标记参数;
    int DisplayWidth = 0;
    int DisplayFlag = 0;
    int AdditionFlag = 0; // 0 always, 1 business type/kind, 3 listed values, 4 never
    QString BusinessType;
    QString BusinessKind;
    int ListGroup = 0;
    QString Xml类型;
    QString 是否强制项;
    QString 属性符号;

    QString Value;          // current value
    QStringList ListValues; // values of the row's repetitions
};

// One list filter of the stored messages.
struct TFilterField
{
    QString Tag;
    QString 要素名称;
    QString Value;
    QString Operator; // "=", "like" or ">"
};

using TFilterFields = QList<TFilterField>;

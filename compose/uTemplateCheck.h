#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Checks the message templates of the open database for rows that cannot
// work and builds every type from its defaults, for whoever maintains the
// template data. Nothing is printed: the caller gets the problems.
//
// Per XML type (every type with ibpsDetail rows):
// - the type has an ibpsList row with a 报文类型号;
// - the rows of one ListGroup (and of one ChildListGroup inside it) stand
//   together, and a ChildListGroup row belongs to a ListGroup;
// - the markup rows (Kind 1) nest properly, within the whole type and within
//   every ListGroup and ChildListGroup run, and an opening row and its
//   closing row share one inclusion rule (else some values break the nesting);
// - the batch loop element (ibpsList.小额循环字段) is found as one "<X>" row
//   followed by one "</X>" row;
// - the elements named by inclusion rules exist as value rows: 业务类型编码
//   (and 业务种类编码) for AdditionFlag 1, BusinessType for AdditionFlag 3,
//   LoadingCheckField for LoadingCheckFlag 1;
// - 要素名称 is unique among the value rows (the engine, the windows and the
//   stored drafts find rows by it) and no markup row reuses a value row's name;
// - the parameter of 特殊标记 1 and 3 (a bank parameter) and 5 (a counter) is
//   a ParamInfo parameter of the bank; that of 特殊标记 9 names a value row;
// - with schemas: the Xml类型 of every value row (code lists included) is a
//   type the type's schema defines (AmountText and SummaryAmountText, the
//   engine's own, excepted);
// - the message built from the defaults (as "quellmar --compose" builds it:
//   every repeating group once, from its defaults, as a new message's window
//   starts it; a batch type's loop element once, not from pending entries) is
//   not empty, is well-formed with one element under <Document> (not tried
//   when the markup rows do not nest) and, with
//   schemas, is valid against <schemas>/<报文类型号>.xsd where that file exists.
// Per CMT type of cmtList (reported as "CMT<code>"): the message built from
// the defaults is not empty.
//
// Building consumes counter values, as a preview does.

struct TTemplateProblem
{
    QString type; // ibpstype, or "CMT" + cmtcode
    QString text;
};

struct TTemplateCheckOptions
{
    QString profile;   // the bank whose parameters the marks name
    QString schemaDir; // folder of <报文类型号>.xsd files; empty: no schemas
    QString xmllint;   // validator program; empty: xmllint on the PATH
    QStringList types; // only these XML types (and no CMT types); empty: all
};

struct TTemplateCheckResult
{
    QStringList types; // checked, in order
    QList<TTemplateProblem> problems;

    int failedTypes() const;
    QList<TTemplateProblem> problemsOf(const QString &type) const;
};

TTemplateCheckResult CheckTemplates(const TTemplateCheckOptions &options);

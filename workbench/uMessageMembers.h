#pragma once

#include "base/uUserInteraction.h"

#include <QList>
#include <QString>
#include <QStringList>

// The message windows as one table of members: for every message key of the
// menu table, the type its engine loads, its caption and the few things in
// which one window differs from another. The generic list and detail windows
// read everything else from the type's template rows.

enum class TEngineKind {
    Xml, // TIbpsDetail: HVPS, BEPS, CCMS, SAPS, NETS
    Cmt, // TCmtpDetail: first-generation CMT
};

// How a detail window stores a message.
enum class TStoreStyle {
    CloseOnSuccess,  // "保存成功!" and close; a failure keeps the window open
    ReportAndClose,  // Save(1) (or SaveAs in the window's mode), report, close either way
    Cmt,             // Save, report, close either way
};

// Whether the list runs 查询 again once a detail window opened by 新增 is
// closed.
enum class TAddRefresh {
    Always,
    WhenSaved, // only when the detail window reports a save
    Never,     // the detail window does not hold the list (it is not modal)
};

struct TMessageMember
{
    QString key;       // menu key, e.g. "Beps121"
    QString typeCode;  // the type the engine loads, e.g. "121"
    QString caption;   // window caption (the detail window's too)
    TEngineKind engine = TEngineKind::Xml;
    bool smallValue = false; // CMT: loaded with the small-value header
    bool batch = false;      // BEPS package: pending list on the list window
    TStoreStyle style = TStoreStyle::CloseOnSuccess;
    bool regenerate = false;     // Save(1): generated values made afresh
    bool saveInWindowMode = false; // ReportAndClose through SaveAs(1, mode)
    QString filterTag;           // the list window's query filter
    QString filterName;
    QStringList packageFields;   // batch: fields bound on the list window

    bool onMenu = true;          // false: opened by its key only
    bool emptyWindow = false;    // a caption and nothing else: no controls, no engine
    bool addAndDelete = true;    // 新增 and 删除 on the list window
    bool modelessDetail = false; // the detail window opens without waiting for it
    TAddRefresh addRefresh = TAddRefresh::Always;
    bool trimQuery = false;      // 查询 trims the query text
    // The names of the list window's add, view and reset buttons.
    QString addButton = QStringLiteral("btnAdd");
    QString detailButton = QStringLiteral("btnDetail");
    QString resetButton = QStringLiteral("btnReset");
    // The kind of the list window's message boxes.
    TMessageKind boxKind = TMessageKind::Plain;
    // What the list window says when its type cannot be loaded, and at show
    // when the list cannot be prepared (empty: nothing).
    QString openFailure = QStringLiteral("获取数据失败！");
    QString showFailure;
};

// Every message window: those of the menu table in menu order, then the
// ones no menu entry opens (their keys still open them).
const QList<TMessageMember> &MessageMembers();
// The member of a key; null when the key has no message window.
const TMessageMember *FindMessageMember(const QString &key);

#pragma once

#include "base/uBusinessSet.h"
#include "base/uFaultRules.h"

#include <QList>
#include <QString>
#include <QStringList>

// The receipt settings window without widgets: its layout as a table (tabs,
// groups, the controls of each type code and their captions), the values it
// edits (section "business" of businessset.ini), and the fault rules of
// section "FAULTS" as the rows of its "故障规则" grid.

// Which keys of a type code a group shows (and which of them are hidden).
enum TReceiptKey : unsigned { kReturnKey = 1, kStatusKey = 2, kCodeKey = 4 };

struct TReceiptGroup
{
    int tab = 0;
    QString code;          // "121"
    QString title;         // the group's frame caption
    QString switchCaption; // caption of rgNNNreturn
    QString valueCaption;  // caption over the status list and the code
    unsigned keys = 0;     // TReceiptKey bits shown
    unsigned hidden = 0;   // TReceiptKey bits present but hidden
};

namespace ReceiptSettings {

// The tab captions, left to right (the fault-rule tab is the last).
QStringList TabCaptions();
// Every group of the window in tab order; together they cover every key of
// the file (TBusinessSet::KeyNames).
const QList<TReceiptGroup> &Groups();

// Control names: rgNNNreturn (some spelled rgNNNReturn), cmbNNNPrcSts,
// edtNNNPrcCd (723's is ed723PrcCd).
QString SwitchControlName(const QString &code);
QString StatusControlName(const QString &code);
QString CodeControlName(const QString &code);

// The line-separator choice of the window; it is never written.
QStringList LineSeparatorItems();

// One row of the fault-rule grid, as the tester typed it.
struct TFaultRow
{
    QString name;
    QString received;
    QString receipt;
    QString rate;
    QString action;
};

QList<TFaultRow> RowsOf(const TFaultRules &rules);
// The rules of the grid rows and seed text; false with one message per
// problem (row numbers from 1) in *problems when anything is wrong.
bool RulesOf(const QList<TFaultRow> &rows, const QString &seedText, TFaultRules *rules, QStringList *problems);

// The choices offered in the grid's action column.
QStringList ActionChoices();

} // namespace ReceiptSettings

// The values the window edits, loaded from and saved to businessset.ini.
class TReceiptSettingsModel
{
public:
    // False with "未找到配置文件" + path when the file is missing.
    bool Load(QString *error);
    // Checks the fault rules first: when one is wrong nothing is written and
    // *error holds every problem, one per line. Then writes every receipt
    // key and replaces section "FAULTS"; the next receipt follows both.
    bool Save(const QList<ReceiptSettings::TFaultRow> &rows, const QString &seedText, QString *error);

    TBusinessSet &Settings() { return m_settings; }
    const TBusinessSet &Settings() const { return m_settings; }
    const QList<ReceiptSettings::TFaultRow> &FaultRows() const { return m_rows; }
    QString SeedText() const { return m_seed; }
    // Problems of rules in the file that the grid could not take.
    const QStringList &FaultProblems() const { return m_problems; }

private:
    TBusinessSet m_settings;
    QList<ReceiptSettings::TFaultRow> m_rows;
    QString m_seed;
    QStringList m_problems;
};

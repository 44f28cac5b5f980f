#pragma once

#include "workbench/uReceiptSettings.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// 回执场景设置: the receipt settings of businessset.ini, a tab per family of
// messages, and a tab "故障规则" for the fault rules of the same file. Every
// control is made from the group table of uReceiptSettings.h and bears the
// key's name (rgNNNreturn, cmbNNNPrcSts, edtNNNPrcCd). "确认" writes every
// key (hidden ones too) and the rules, then closes; "关闭" closes without
// saving. The next receipt follows what was saved.
class TfrmBusinessSet : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBusinessSet(QWidget *parent = nullptr);

    // The switch of a code: the group and its two items.
    QGroupBox *SwitchGroup(const QString &code) const { return m_switches.value(code); }
    QRadioButton *SwitchOff(const QString &code) const;
    QRadioButton *SwitchOn(const QString &code) const;
    QComboBox *StatusCombo(const QString &code) const { return m_statuses.value(code); }
    QLineEdit *CodeEdit(const QString &code) const { return m_codes.value(code); }

    // True when the settings file was missing: the program must end.
    bool MustEndProgram() const { return m_mustEnd; }

    QTabWidget *pgcSettings;
    QComboBox *cmbLineSeparator; // xml报文行间分隔符, never written
    QTableWidget *sgrdFaults;    // 规则名称, 来账类型, 回执类型, 比例(%), 动作
    QLineEdit *edtFaultSeed;
    QLabel *lblFaultProblems;    // rules of the file the receipts skip
    QPushButton *btnAddFault;
    QPushButton *btnDeleteFault;
    QPushButton *btnOK;
    QPushButton *btnClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGroup(const TReceiptGroup &group);
    QWidget *buildFaultTab();
    void FormShow();
    void btnAddFaultClick();
    void btnDeleteFaultClick();
    void btnOKClick();
    QList<ReceiptSettings::TFaultRow> faultRows() const;
    void fillFaultGrid(const QList<ReceiptSettings::TFaultRow> &rows);

    TReceiptSettingsModel m_model;
    QHash<QString, QGroupBox *> m_switches;
    QHash<QString, QComboBox *> m_statuses;
    QHash<QString, QLineEdit *> m_codes;
    bool m_shown = false;
    bool m_mustEnd = false;
};

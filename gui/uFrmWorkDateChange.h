#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

// 工作日切换: the three work dates of the bank in use, or of every bank.
// Closes with OK once the dates are written.
class TfrmWorkDateChange : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmWorkDateChange(QWidget *parent = nullptr);

    QDateEdit *dtpCurrent; // 当前工作日
    QDateEdit *dtpHvps;    // 大额工作日
    QDateEdit *dtpBeps;    // 小额工作日
    QRadioButton *rbPickedDate; // no caption: the first picker's date
    QRadioButton *rbSystemDate; // 系统当前日期
    QCheckBox *CheckBox1;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void radioClick();
    void btnOKClick();

    bool m_shown = false;
};

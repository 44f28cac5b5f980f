#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

// 系统参数设置: how serial numbers are made, by counters or by the clock.
class TfrmSysParam : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSysParam(QWidget *parent = nullptr);

    QGroupBox *rgrpSequenceRule;
    QRadioButton *rbSerial; // item 0
    QRadioButton *rbTime;   // item 1
    QPushButton *btnSave;
    QPushButton *btnClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnSaveClick();

    bool m_shown = false;
};

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// 仿真行参数: the value and description of one parameter of a bank (the bank
// and the name are shown, not edited). 确定 closes with OK only when the name
// and the value are filled.
class TfrmBankParamAdd : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBankParamAdd(QWidget *parent = nullptr);

    QLineEdit *edtParamID;
    QLineEdit *edtParamName;
    QLineEdit *edtParamValue;
    QLineEdit *edtParamDesc;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void btnOKClick();
};

#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// 新增行: a new simulated bank holding a copy of every parameter of the
// chosen bank. 确定 creates it and closes with OK.
class TfrmBankAdd : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBankAdd(QWidget *parent = nullptr);

    QLineEdit *edtParamID;
    QComboBox *cmbBank;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void btnOKClick();
};

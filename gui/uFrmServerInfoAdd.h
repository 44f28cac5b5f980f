#pragma once

#include "workbench/uAdminServers.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The entry dialog of one server row: 确定 closes with OK only when every
// field passes the checks.
class TfrmServerInfoAdd : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmServerInfoAdd(QWidget *parent = nullptr);

    void SetEntry(const TServerRowEntry &entry);
    TServerRowEntry Entry() const;

    QLineEdit *edtserverip;
    QLineEdit *edtserverport;
    QLineEdit *edtserverlistenport;
    QLineEdit *edtagentip;
    QLineEdit *edtagentport;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void btnOKClick();
};

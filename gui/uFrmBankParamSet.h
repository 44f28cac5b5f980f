#pragma once

#include "data/uRowSet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

// 仿真行参数设置: the parameters of a chosen bank, changed one at a time;
// creating a bank from a copy of another, and deleting a bank other than
// the one in use.
class TfrmBankParamSet : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBankParamSet(QWidget *parent = nullptr);

    // True once a parameter of the bank in use has been changed.
    bool Changed() const { return m_changed; }

    QComboBox *cmbBank;
    QCheckBox *chk1;
    QTableWidget *grdParams;
    QPushButton *btnUpdate;
    QPushButton *btnAdd;
    QPushButton *btnDelete;
    QPushButton *btnClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillBanks();
    void showParams(int current = 0);
    void btnUpdateClick();
    void btnAddClick();
    void btnDeleteClick();

    TRowSet m_rows;
    bool m_changed = false;
    bool m_filled = false;
};

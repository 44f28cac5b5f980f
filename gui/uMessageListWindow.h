#pragma once

#include "workbench/uMessageDetailController.h"
#include "workbench/uMessageListController.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TWidgetField;

// The list window of every message type ("frm" + key): query box, the list
// grid (the defaults row first, then the stored messages), 查询/重置/新增/
// 查看明细/删除; batch types add the pending grid "待发送清单" with ∨ ∧
// 生成 发送 and their package fields.
class TfrmMessageList : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMessageList(const TMessageMember &member, QWidget *parent = nullptr);

    TMessageListController &Controller() { return m_controller; }
    // The current list row as a position (1: the defaults).
    int CurrentPosition() const;
    void SetCurrentPosition(int position);

    QLineEdit *edtQuery;
    QTableWidget *sgrdList;
    QPushButton *btnFind;
    QPushButton *btnReset;
    QPushButton *btnAdd;
    QPushButton *btnDetail;
    QPushButton *btnDel;
    // Batch types only (null otherwise).
    QTableWidget *sgrdPending = nullptr;
    QPushButton *btnRowAdd = nullptr;
    QPushButton *btnRowDel = nullptr;
    QPushButton *btnGen = nullptr;
    QPushButton *btnSend = nullptr;

    void btnFindClick();
    void btnAddClick();
    void btnDetailClick();
    void btnDelClick();

signals:
    void SendFinished(bool sent);

private:
    void fillGrid(QTableWidget *grid, const QList<QStringList> &rows);
    void openDetail(TDetailMode mode);
    void btnRowAddClick();
    void btnRowDelClick();
    void pendingDblClick();
    void btnGenClick();
    void btnSendClick();
    QString buildPackage();

    TMessageListController m_controller;
    TIbpsControl m_packageBinder;
    QList<TWidgetField *> m_packageFields;
};

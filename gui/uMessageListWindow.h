#pragma once

#include "workbench/uMessageDetailController.h"
#include "workbench/uMessageListController.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TWidgetField;

// The list window of every message type ("frm" + key): query box, the list
// grid (the defaults row first, then the stored messages), 查询/重置/新增/
// 查看明细/删除; batch types add the pending grid "待发送清单" with ∨ ∧
// 生成 发送 and their package fields. A long list is read a page at a time
// while the window keeps turning, with its count and 停止.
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
    QLabel *lblProgress;  // shown while the list is being read
    QPushButton *btnStop; // stops reading; the rows read so far stay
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
    void btnStopClick();
    // Whether the list is still being read.
    bool Filling() const;

signals:
    void SendFinished(bool sent);
    // The list has been read to its end, or reading stopped.
    void ListFilled();

private:
    void fillGrid(QTableWidget *grid, const QList<QStringList> &rows);
    // Shows the rows read so far and reads the next page later.
    void showPages(int wantedRow);
    void fetchPage();
    void appendRows(int from);
    void stopFill();
    void openDetail(TDetailMode mode);
    void btnRowAddClick();
    void btnRowDelClick();
    void pendingDblClick();
    void btnGenClick();
    void btnSendClick();
    QString buildPackage();

    TMessageListController m_controller;
    QTimer *m_pager;
    int m_wantedRow = -1; // the current row to restore once it is read
    TIbpsControl m_packageBinder;
    QList<TWidgetField *> m_packageFields;
};

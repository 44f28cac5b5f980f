#pragma once

#include "data/uRowSet.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// 服务端连接设置: the rows of the server table, each changed through the
// entry dialog. Rows come with the database: none is added or deleted here.
// The transport sees a change the next time it loads the server table.
class TfrmServerInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmServerInfo(QWidget *parent = nullptr);

    QTableWidget *grdServerInfo;
    QPushButton *btnUpdate;
    QPushButton *btnClose;

private:
    void refill(int current);
    void btnUpdateClick();

    TRowSet m_rows;
};

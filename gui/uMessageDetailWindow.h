#pragma once

#include "workbench/uMessageDetailController.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTableWidget;
class QTabWidget;
class TStringGridView;
class TWidgetField;

// The detail window of every message type ("frm" + key + "Detail"): the
// type's shown fields on a main page and one page per addenda, one grid
// per repeating group (添加/修改 open the list-row editor of the group,
// 删除 deletes the current row), and 生成/保存/发送/关闭. 发送 runs on a
// worker; the window stays usable.
class TfrmMessageDetail : public QDialog
{
    Q_OBJECT

public:
    TfrmMessageDetail(TMessageEngine &engine, TDetailMode mode, QWidget *parent = nullptr);

    TMessageDetailController &Controller() { return m_controller; }
    bool Saved() const { return m_controller.Saved(); }
    // The field of an element (the first of that name); null when absent.
    TWidgetField *Field(const QString &name) const;
    QTableWidget *Grid(int group) const;
    // 添加 (Add) or 修改 (Modify) of a group grid: the list-row editor,
    // modal; on 确定 the grid shows the written row.
    void OpenRowEditor(int group, TRowMode mode);
    // 删除 of a group grid.
    void DeleteGridRow(int group);
    // The rows of the group grids as they stand.
    QList<TMessageDetailController::TGroup> GridRows() const;
    // Addenda pages show for the business type and kind the form holds.
    void ShowAddendaPages();

    QTabWidget *pages;
    QPushButton *btnGen;
    QPushButton *btnSave;
    QPushButton *btnSend;
    QPushButton *btnClose;

signals:
    void SendFinished(bool sent);

private:
    void btnGenClick();
    void btnSaveClick();
    void btnSendClick();

    TMessageDetailController m_controller;
    QList<TWidgetField *> m_fields;
    QList<TMessageDetailController::TPage> m_pages;
    QList<QPair<int, TStringGridView *>> m_grids;
};

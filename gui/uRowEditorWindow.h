#pragma once

#include "workbench/uRowEditor.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QPushButton;
class TStringGridView;
class TWidgetField;

// The editor of one row of a repeating group ("frm" + key + "DetailList",
// "DetailList2"... for list groups, "DetailChildList"... for nested groups):
// the row's fields, for a list row with nested groups a grid of its nested
// rows with 添加/修改/删除 each, and 确定/取消. One window serves every
// message type; what it shows comes from the controller.
class TfrmRowEditor : public QDialog
{
    Q_OBJECT

public:
    TfrmRowEditor(TRowEditorController &controller, const QString &memberKey, QWidget *parent = nullptr);

    TRowEditorController &Controller() { return m_controller; }
    // The field of an element; null when the row has none.
    TWidgetField *Field(const QString &name) const;
    // The nested grid of a child group; null when the row has none.
    TStringGridView *ChildGrid(int childGroup) const;

    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void openChildEditor(int childGroup, TRowMode mode);
    void btnOKClick();

    TRowEditorController &m_controller;
    QString m_key;
    QList<TWidgetField *> m_fields;
    QList<QPair<int, TStringGridView *>> m_childGrids;
};

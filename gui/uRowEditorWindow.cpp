/*
 * Builds a generic row editor dialog from a TRowEditorController. The controller's fields go into
 * a scrolling form, each bound to the controller's binder in the same order. Each nested child
 * group gets a grid view over the controller's own child grid, with add, modify and delete
 * buttons. Then come OK and Cancel. Child add and modify open this same dialog modally on a
 * controller made by ChildEditor. OK closes only when the controller's Accept succeeds.
 */
#include "gui/uRowEditorWindow.h"

#include "gui/uFieldWidgets.h"
#include "gui/uStringGridView.h"
#include "workbench/uMenuTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(name);
    return result;
}

} // namespace

TfrmRowEditor::TfrmRowEditor(TRowEditorController &controller, const QString &memberKey, QWidget *parent)
    : QDialog(parent), m_controller(controller), m_key(memberKey)
{
    // The key's window name plus the controller's suffix, so list rows and nested rows get
    // distinct names.
    setObjectName(WindowObjectName(memberKey) + controller.WindowSuffix());
    setWindowTitle(controller.Caption());
    // With nested grids the window is 760 by 620, without them 560 by 480.
    resize(controller.ChildGroups().isEmpty() ? 560 : 760, controller.ChildGroups().isEmpty() ? 480 : 620);

    auto *content = new QWidget;
    auto *form = new QFormLayout(content);
    for (const TFieldRow &row : controller.Fields()) {
        TWidgetField *field = controller.IsCombo(row.name) ? CreateComboWidget(row, content)
                                                           : CreateFieldWidget(row, content);
        // Mandatory fields get " *" after their label.
        form->addRow(new QLabel(row.displayName + (row.mandatory ? QStringLiteral(" *") : QString()), content),
                     field->Widget());
        // Generated values are shown, but the user cannot edit them.
        field->Widget()->setEnabled(!row.generated);
        // Binder and m_fields are filled in the same loop, so a binder index is also an index into
        // m_fields; Field relies on this.
        controller.Binder().AddControl(row.name, field);
        m_fields.append(field);
    }
    auto *area = new QScrollArea(this);
    area->setWidget(content);
    area->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(this);
    // Stretch 2 against 1 for each grid: the form gets twice a grid's share of height.
    layout->addWidget(area, 2);

    for (int child : controller.ChildGroups()) {
        // The view keeps a reference to the controller's grid, so the controller must outlive this
        // dialog.
        auto *grid = new TStringGridView(*controller.ChildGrid(child), this);
        grid->setObjectName(QStringLiteral("sgrdChild%1").arg(child));
        auto *add = button(QStringLiteral("添加"), QStringLiteral("btnChildAdd%1").arg(child), this);
        auto *modify = button(QStringLiteral("修改"), QStringLiteral("btnChildModify%1").arg(child), this);
        auto *del = button(QStringLiteral("删除"), QStringLiteral("btnChildDel%1").arg(child), this);
        // The group number is captured by value, so each button works on its own group.
        connect(add, &QPushButton::clicked, this, [this, child] { openChildEditor(child, TRowMode::Add); });
        connect(modify, &QPushButton::clicked, this, [this, child] { openChildEditor(child, TRowMode::Modify); });
        // The grid is redrawn only when the controller reports that a row was deleted.
        connect(del, &QPushButton::clicked, this, [this, child, grid] {
            if (m_controller.DeleteChildRow(child))
                grid->Refresh();
        });
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(modify);
        buttons->addWidget(del);
        buttons->addStretch();
        layout->addWidget(grid, 1);
        layout->addLayout(buttons);
        m_childGrids.append({child, grid});
    }

    btnOK = button(QStringLiteral("确定"), QStringLiteral("btnOK"), this);
    btnCancel = button(QStringLiteral("取消"), QStringLiteral("btnCancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmRowEditor::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Show: the parent grid's current row into the fields, the nested rows
    // of that row into the nested grids.
    controller.Start();
    for (const auto &[child, grid] : m_childGrids)
        grid->Refresh();
}

TWidgetField *TfrmRowEditor::Field(const QString &name) const
{
    // A name unknown to the binder gives -1. value() also returns null for an index past the
    // fields.
    const int index = m_controller.Binder().IndexOfName(name);
    return index >= 0 ? m_fields.value(index) : nullptr;
}

TStringGridView *TfrmRowEditor::ChildGrid(int childGroup) const
{
    for (const auto &[child, grid] : m_childGrids)
        if (child == childGroup)
            return grid;
    return nullptr;
}

void TfrmRowEditor::openChildEditor(int childGroup, TRowMode mode)
{
    // When ChildEditor returns null, nothing opens.
    std::unique_ptr<TRowEditorController> editor = m_controller.ChildEditor(childGroup, mode);
    if (!editor)
        return;
    // Modal and on the stack, with the same member key; the child's controller is destroyed when
    // this method returns.
    TfrmRowEditor child(*editor, m_key, this);
    if (child.exec() == QDialog::Accepted)
        ChildGrid(childGroup)->Refresh();
}

void TfrmRowEditor::btnOKClick()
{
    // When Accept fails, the dialog stays open with the user's input.
    if (m_controller.Accept())
        accept();
}

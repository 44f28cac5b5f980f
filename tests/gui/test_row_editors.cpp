/*
 * Drives the row-editor windows and the raw view's memo through real widgets and events. In each
 * window test a message list is opened, and `ModalScript` handlers are registered in the order the
 * windows should appear, each matched by window type and object name. Clicking the list's add
 * button starts that chain. The detail window, the row editors and the report view each act in
 * their handler and then close or confirm. `script.finished()` then checks that the expected
 * windows all appeared. The fixture fixes the settings, the configuration, the parameters and the
 * clock before each test, and clears the clock source afterwards.
 */
#include "DetailWindowHelpers.h"
#include "GuiTestHelpers.h"
#include "ModalScript.h"
#include "TestRuntime.h"

#include "base/uClock.h"
#include "base/uSettings.h"
#include "data/uParams.h"
#include "gui/uFieldWidgets.h"
#include "gui/uMessageDetailWindow.h"
#include "gui/uMessageListWindow.h"
#include "gui/uMyMemo.h"
#include "gui/uReportView.h"
#include "gui/uRowEditorWindow.h"
#include "gui/uStringGridView.h"
#include "workbench/uMessageMembers.h"

#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Finds the column by its header text, not by its index. A missing cell item reads as an empty
// string. An unknown title returns `<no column>`, so a misspelt column name fails the comparison
// visibly instead of matching an expected empty value.
QString Cell(QTableWidget *grid, int row, const QString &title)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == title)
            return grid->item(row, c) ? grid->item(row, c)->text() : QString();
    return QStringLiteral("<no column>");
}

// Looks the button up by its object name, such as `btnRowAdd1`; `findChild` returns null when no
// child has that name.
QPushButton *Button(QWidget *window, const QString &name)
{
    return window->findChild<QPushButton *>(name);
}

class RowEditorWindowTest : public ::testing::Test
{
protected:
    // Settings, configuration and the parameter load come first, so every window built in the test
    // sees them.
    void SetUp() override
    {
        Settings::SetSequenceRule(QStringLiteral("0"));
        // `LoadParams` on the next line runs after this write, so the parameters are read from
        // this configuration.
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
        // A fixed time of 2013-01-02 09:00 keeps any time-based values in the detail windows and
        // generated text the same on every run.
        Clock::setSource([] { return QDateTime(QDate(2013, 1, 2), QTime(9, 0, 0)); });
    }
    // An empty source drops the fixed time, so no later test sees it.
    void TearDown() override { Clock::setSource({}); }

    TestRuntime runtime;
};

} // namespace

// The detail window's group grid: 添加 opens the editor on the selected
// row, 确定 appends; 修改 then 取消 changes nothing; 删除 takes the current
// row out; 生成 repeats what the grid holds.
TEST_F(RowEditorWindowTest, ListRowEditorEditsTheGroupGrid)
{
    TfrmMessageList list(*FindMessageMember("Beps380"));
    ASSERT_TRUE(list.Controller().IsOpen());
    const QString caption = list.Controller().Member().caption;
    QString preview;
    int totals = 0;
    ModalScript script;
    // The callback sums the group numbers reported by list changes. Each change in group 1 adds 1,
    // which gives the final total of 2 checked at the end.
    script.on<TfrmMessageDetail>("frmBeps380Detail", [&](TfrmMessageDetail *detail) {
        detail->Controller().onListChanged = [&](int group) { totals += group; };
        QTableWidget *grid = detail->Grid(1);
        EXPECT_EQ(grid->rowCount(), 1);
        // The editor opened by 添加 starts from the current row, which is why it shows row 0's 张三.
        grid->setCurrentCell(0, 0);
        Button(detail, "btnRowAdd1")->click();
    });
    script.on<TfrmRowEditor>("frmBeps380DetailList", [&](TfrmRowEditor *editor) {
        EXPECT_EQ(editor->windowTitle(), caption + " - 添加");
        EXPECT_EQ(editor->Field("付款人名称")->Text(), "张三");
        editor->Field("付款人名称")->SetText("王五");
        editor->btnOK->click();
    });
    // The confirmed add is appended after the existing row, so the new row is index 1.
    script.on<TfrmMessageDetail>("frmBeps380Detail", [&](TfrmMessageDetail *detail) {
        QTableWidget *grid = detail->Grid(1);
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(Cell(grid, 1, "付款人名称"), "王五");
        grid->setCurrentCell(0, 0);
        Button(detail, "btnRowModify1")->click();
    });
    script.on<TfrmRowEditor>("frmBeps380DetailList", [&](TfrmRowEditor *editor) {
        EXPECT_EQ(editor->windowTitle(), caption + " - 修改");
        editor->Field("付款人名称")->SetText("不要");
        editor->btnCancel->click();
    });
    // After 取消 row 0 still holds 张三. Deleting the current row 0 moves 王五 up to index 0, and the
    // mandatory fields are filled so that 生成 can go ahead.
    script.on<TfrmMessageDetail>("frmBeps380Detail", [&](TfrmMessageDetail *detail) {
        QTableWidget *grid = detail->Grid(1);
        EXPECT_EQ(Cell(grid, 0, "付款人名称"), "张三");
        grid->setCurrentCell(0, 0);
        Button(detail, "btnRowDel1")->click();
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(Cell(grid, 0, "付款人名称"), "王五");
        FillMandatoryFields(detail->Controller().Binder());
        detail->btnGen->click();
    });
    // The preview text is kept so it can be checked after the script has ended.
    script.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
        preview = view->memo->toPlainText();
        view->btnClose->click();
    });
    script.on<TfrmMessageDetail>("frmBeps380Detail", [&](TfrmMessageDetail *detail) { detail->btnClose->click(); });
    // The list's current position is set before the add button opens the detail window.
    list.SetCurrentPosition(1);
    list.btnAdd->click();
    // A handler that never ran means a window did not appear in the expected order.
    ASSERT_TRUE(script.finished());
    // Only the surviving row reaches the generated text: 王五 appears once and the deleted 张三 not at
    // all.
    EXPECT_EQ(preview.count("王五"), 1) << preview.toStdString();
    EXPECT_EQ(preview.count("张三"), 0);
    // Two reports of group 1 give 1 + 1 = 2. A change reported for 修改/取消 would have made it 3.
    EXPECT_EQ(totals, 2); // 添加 and 删除; 取消 changes nothing
}

// SAPS 369 through the windows: the list-row editor shows the row's nested
// grid, its 添加 opens the nested-row editor, and 生成 nests the rows.
TEST_F(RowEditorWindowTest, NestedRowEditorAddsUnderTheListRow)
{
    TfrmMessageList list(*FindMessageMember("Saps369"));
    ASSERT_TRUE(list.Controller().IsOpen());
    const QString caption = list.Controller().Member().caption;
    QString preview;
    ModalScript script;
    script.on<TfrmMessageDetail>("frmSaps369Detail", [&](TfrmMessageDetail *detail) {
        detail->Grid(1)->setCurrentCell(0, 0);
        Button(detail, "btnRowModify1")->click();
    });
    script.on<TfrmRowEditor>("frmSaps369DetailList", [&](TfrmRowEditor *editor) {
        // The list-row editor of this message carries nested grid 1, which starts with one row.
        ASSERT_NE(editor->ChildGrid(1), nullptr);
        EXPECT_EQ(editor->ChildGrid(1)->rowCount(), 1);
        editor->ChildGrid(1)->setCurrentCell(0, 0);
        Button(editor, "btnChildAdd1")->click();
    });
    script.on<TfrmRowEditor>("frmSaps369DetailChildList", [&](TfrmRowEditor *child) {
        EXPECT_EQ(child->windowTitle(), caption + " - 添加");
        EXPECT_EQ(child->Field("非清算账户名称")->Text(), "测试银行非清算账户");
        // The nested-row editor shows only the nested row's fields, so looking up the outer row's
        // field gives null.
        EXPECT_EQ(child->Field("清算账户名称"), nullptr); // the outer row's field is not here
        child->Field("非清算账户名称")->SetText("窗口子账户");
        child->btnOK->click();
    });
    // The outer editor shows again after the nested editor closes, now with the nested row
    // appended at index 1.
    script.on<TfrmRowEditor>("frmSaps369DetailList", [&](TfrmRowEditor *editor) {
        EXPECT_EQ(editor->ChildGrid(1)->rowCount(), 2);
        EXPECT_EQ(Cell(editor->ChildGrid(1), 1, "非清算账户名称"), "窗口子账户");
        editor->Field("清算账户名称")->SetText("窗口清算账户");
        editor->btnOK->click();
    });
    script.on<TfrmMessageDetail>("frmSaps369Detail", [&](TfrmMessageDetail *detail) {
        EXPECT_EQ(Cell(detail->Grid(1), 0, "清算账户名称"), "窗口清算账户");
        FillMandatoryFields(detail->Controller().Binder());
        detail->btnGen->click();
    });
    script.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
        preview = view->memo->toPlainText();
        view->btnClose->click();
    });
    script.on<TfrmMessageDetail>("frmSaps369Detail", [&](TfrmMessageDetail *detail) { detail->btnClose->click(); });
    list.SetCurrentPosition(1);
    list.btnAdd->click();
    ASSERT_TRUE(script.finished());
    // The single list row gives one settlement block, and its two nested rows give two
    // `<OthrAcctInf>` blocks. The order checks below show the outer field first, then the existing
    // nested row, then the one added in the window.
    EXPECT_EQ(preview.count("<SttlmAcctInf>"), 1) << preview.toStdString();
    EXPECT_EQ(preview.count("<OthrAcctInf>"), 2);
    EXPECT_LT(preview.indexOf("窗口清算账户"), preview.indexOf("测试银行非清算账户"));
    EXPECT_LT(preview.indexOf("测试银行非清算账户"), preview.indexOf("窗口子账户"));
}

// BEPS 381's list-row editor: 业务状态 is a combo box with the type's
// statuses, and the row's rule follows it when the editor shows and when
// the tester picks another status: the refusal fields open only for PR09.
TEST_F(RowEditorWindowTest, ListRowEditorCombosFollowTheRowRules)
{
    TfrmMessageList list(*FindMessageMember("Beps381"));
    ASSERT_TRUE(list.Controller().IsOpen());
    ModalScript script;
    script.on<TfrmMessageDetail>("frmBeps381Detail", [&](TfrmMessageDetail *detail) {
        detail->Grid(1)->setCurrentCell(0, 0);
        Button(detail, "btnRowModify1")->click();
    });
    script.on<TfrmRowEditor>("frmBeps381DetailList", [&](TfrmRowEditor *editor) {
        TWidgetField *status = editor->Field("业务状态");
        TWidgetField *code = editor->Field("业务拒绝处理码");
        TWidgetField *reason = editor->Field("业务拒绝信息");
        ASSERT_TRUE(status && code && reason);
        auto *combo = qobject_cast<QComboBox *>(status->Widget());
        ASSERT_NE(combo, nullptr);
        // The combo box offers each status as code plus text.
        EXPECT_EQ(status->Items(), (QStringList{"PR02-已付款", "PR09-已拒绝"}));
        // At show: the rule matches the row's status.
        const bool refused = TIbpsControl::ValueOf(*status) == "PR09";
        EXPECT_EQ(reason->Widget()->isEnabled(), refused);

        // Changing the index goes through the combo box itself, as a tester's pick would, so the
        // row rule reacts to the change.
        combo->setCurrentIndex(1); // PR09
        EXPECT_TRUE(code->Widget()->isEnabled());
        EXPECT_TRUE(reason->Widget()->isEnabled());
        reason->SetText("拒绝原因");
        // The refusal text typed above is expected to be cleared, not just locked.
        combo->setCurrentIndex(0); // PR02: the refusal is cleared and locked
        EXPECT_FALSE(code->Widget()->isEnabled());
        EXPECT_FALSE(reason->Widget()->isEnabled());
        EXPECT_EQ(reason->Text(), "");
        combo->setCurrentIndex(1);
        reason->SetText("账户已销户");
        // A refusal code is picked only when none is set, using the last item of the list.
        if (code->Text().trimmed().isEmpty() && !code->Items().isEmpty())
            code->SetCurrentIndex(code->Items().size() - 1);
        FillMandatoryFields(editor->Controller().Binder());
        editor->btnOK->click();
    });
    script.on<TfrmMessageDetail>("frmBeps381Detail", [&](TfrmMessageDetail *detail) {
        // The grid stores the status code alone, `PR09`, not the combo box text `PR09-已拒绝`.
        EXPECT_EQ(Cell(detail->Grid(1), 0, "业务状态"), "PR09");
        EXPECT_EQ(Cell(detail->Grid(1), 0, "业务拒绝信息"), "账户已销户");
        detail->btnClose->click();
    });
    list.SetCurrentPosition(1);
    list.btnAdd->click();
    // On failure, the messages shown during the test are printed, joined by `|`.
    ASSERT_TRUE(script.finished()) << runtime.interaction().shown().join("|").toStdString();
}

namespace {

// A point of the memo's viewport on the boundary before character `pos`,
// or (between) halfway into the character.
QPoint PointAt(TMyMemo &memo, int pos, bool within = false)
{
    // Measuring goes through a cursor on the memo's document, so the points are viewport
    // coordinates of real laid-out text.
    QTextCursor cursor(memo.document());
    cursor.setPosition(pos);
    const QPoint before = memo.cursorRect(cursor).center();
    if (!within)
        return before;
    // The midpoint of the boundaries before `pos` and `pos + 1` falls inside character `pos`. For
    // `pos` 4 that is on E.
    cursor.setPosition(pos + 1);
    return (before + memo.cursorRect(cursor).center()) / 2;
}

void Select(TMyMemo &memo, int start, int length)
{
    QTextCursor cursor(memo.document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
}

void Press(TMyMemo &memo, const QPoint &at)
{
    // The global position is mapped from the viewport point, so the press carries both coordinates
    // consistently.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), memo.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &press);
}

// The drag enters the memo, then drops: the drop goes to the widget that
// took the drag.
void Drop(TMyMemo &memo, const QPoint &at, const QMimeData *data)
{
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &enter);
    // The drag must be accepted on enter; otherwise the drop that follows is not meant for this
    // widget.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &drop);
}

} // namespace

// The raw view's memo: the selection dragged onto a character moves there.
TEST(MyMemo, DraggedSelectionMovesToTheDropPoint)
{
    struct Case
    {
        int at;
        bool within;
        QString result;
    };
    // Each case starts from `ABCDEFG` with EF (start 4, length 2) selected. EF is taken out and
    // put in at the drop point, which is counted in the original text. At 1 this gives A + EF +
    // BCDG, and at 7 (after G) it gives ABCDG + EF. A drop on E, inside the selection, leaves the
    // text as it was, and a drop at 0 gives EF + ABCDG.
    const Case cases[] = {
        {1, false, "AEFBCDG"}, // between A and B
        {7, false, "ABCDGEF"}, // after G
        {4, true, "ABCDEFG"},  // on E: inside the selection
        {0, false, "EFABCDG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        // A fresh memo for each case keeps one case's move from changing the next case's text.
        TMyMemo memo;
        memo.resize(300, 120);
        memo.setPlainText("ABCDEFG");
        memo.show();
        // Processing events lets the shown memo lay out before any positions are measured.
        QApplication::processEvents();
        Select(memo, 4, 2);
        // The press lands inside the selection: it stays, and is remembered.
        Press(memo, PointAt(memo, 4, true));
        EXPECT_EQ(memo.textCursor().selectedText(), "EF");
        EXPECT_EQ(memo.LastSelStart(), 4);
        EXPECT_EQ(memo.LastSelLength(), 2);
        // The test owns the returned mime data, so the `unique_ptr` frees it after each case.
        std::unique_ptr<QMimeData> data(memo.SelectionMimeData());
        EXPECT_EQ(data->text(), "EF");
        Drop(memo, PointAt(memo, c.at, c.within), data.get());
        EXPECT_EQ(memo.toPlainText(), c.result);
    }

    TMyMemo memo;
    memo.resize(300, 120);
    memo.setPlainText("ABCDEFG");
    memo.show();
    QApplication::processEvents();
    Select(memo, 4, 2);
    // A press outside the selection moves the caret as usual.
    Press(memo, PointAt(memo, 1));
    EXPECT_FALSE(memo.textCursor().hasSelection());
    // Text dragged in from elsewhere is inserted where it is dropped.
    QMimeData foreign;
    foreign.setText("xy");
    // Nothing is removed for text dragged in from elsewhere; `xy` is only inserted at 0.
    Drop(memo, PointAt(memo, 0), &foreign);
    EXPECT_EQ(memo.toPlainText(), "xyABCDEFG");
}

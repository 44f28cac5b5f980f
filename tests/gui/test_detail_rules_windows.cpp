#include "DetailWindowHelpers.h"
#include "ModalScript.h"
#include "TestRuntime.h"

#include "data/uParams.h"
#include "gui/uFieldWidgets.h"
#include "gui/uMessageDetailWindow.h"
#include "workbench/uStringGrid.h"
#include "gui/uReportView.h"
#include "workbench/uMessageListController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class DetailRulesWindowTest : public DetailWindowTest
{
protected:
    static QComboBox *combo(TfrmMessageDetail &detail, const QString &name)
    {
        TWidgetField *field = detail.Field(name);
        return field ? qobject_cast<QComboBox *>(field->Widget()) : nullptr;
    }
    // The tester opens the list and picks the entry of the code.
    static void pick(QComboBox *box, const QString &code)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(code + "-")) {
                box->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << code.toStdString();
    }
    static QStringList shownTabs(TfrmMessageDetail &detail)
    {
        QStringList tabs;
        for (int i = 0; i < detail.pages->count(); ++i)
            if (detail.pages->isTabVisible(i))
                tabs << detail.pages->tabText(i);
        return tabs;
    }
};

} // namespace

// A receipt's status drives its reject fields on the real window: PR09
// enables the reject code and makes it required; 生成 then carries the
// chosen code.
TEST_F(DetailRulesWindowTest, RejectStatusEnablesTheRejectFields)
{
    auto detail = open("Beps124");
    ASSERT_NE(detail, nullptr);
    QComboBox *status = combo(*detail, "业务回执状态");
    QComboBox *reject = combo(*detail, "业务拒绝处理码");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(reject, nullptr);
    EXPECT_EQ(status->currentText(), "PR02-已付款");
    EXPECT_EQ(status->count(), 2);
    EXPECT_FALSE(reject->isEnabled());
    EXPECT_FALSE(detail->Field("业务拒绝原因")->Widget()->isEnabled());

    pick(status, "PR09");
    EXPECT_TRUE(reject->isEnabled());
    EXPECT_TRUE(detail->Field("业务拒绝原因")->Widget()->isEnabled());
    detail->btnGen->click(); // the reject code is now required
    ASSERT_EQ(runtime.interaction().shown().size(), 1);
    EXPECT_TRUE(runtime.interaction().shown().first().endsWith("不能为空！"))
        << runtime.interaction().shown().first().toStdString();

    pick(reject, "RJ02");
    QString preview;
    ModalScript script;
    script.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
        preview = view->memo->toPlainText();
        view->btnClose->click();
    });
    detail->btnGen->click();
    ASSERT_TRUE(script.finished()) << runtime.interaction().shown().join("|").toStdString();
    EXPECT_TRUE(preview.contains(">PR09<")) << preview.toStdString();
    EXPECT_TRUE(preview.contains(">RJ02<")) << preview.toStdString();

    pick(status, "PR02"); // back: the reject code is set aside again
    EXPECT_FALSE(reject->isEnabled());
}

// The notice type of SAPS 372 chooses its page; a choice on that page
// switches its dependent field.
TEST_F(DetailRulesWindowTest, NoticeTypeChoosesItsPage)
{
    auto detail = open("Saps372");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shownTabs(*detail).contains("TC00 开户/销户通知")) << shownTabs(*detail).join(",").toStdString();
    EXPECT_FALSE(shownTabs(*detail).contains("TC04 质押融资模式管理"));

    pick(combo(*detail, "通知类型"), "TC04");
    EXPECT_FALSE(shownTabs(*detail).contains("TC00 开户/销户通知"));
    EXPECT_TRUE(shownTabs(*detail).contains("TC04 质押融资模式管理"));
    TWidgetField *amount = detail->Field("TC04自动质押融资起点金额");
    ASSERT_NE(amount, nullptr);
    EXPECT_FALSE(amount->Widget()->isEnabled());
    pick(combo(*detail, "TC04质押融资控制标识"), "PF02");
    EXPECT_TRUE(amount->Widget()->isEnabled());
}

// A query answer without a list: its status empties the list grid and
// disables its buttons; the list check then refuses 生成 for PR05.
TEST_F(DetailRulesWindowTest, StatusEmptiesAndLocksTheList)
{
    auto detail = open("Saps364");
    ASSERT_NE(detail, nullptr);
    QTableWidget *grid = detail->Grid(1);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1);
    const QList<QPushButton *> buttons = grid->parentWidget()->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());

    pick(combo(*detail, "NPC处理状态"), "PR09");
    // Emptied: a grid keeps one blank data row.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_FALSE(GridHasRows(*detail->Controller().Grid(1)));
    for (QPushButton *button : buttons)
        EXPECT_FALSE(button->isEnabled());

    pick(combo(*detail, "NPC处理状态"), "PR05");
    for (QPushButton *button : buttons)
        EXPECT_TRUE(button->isEnabled());
    FillMandatoryFields(detail->Controller().Binder());
    runtime.interaction().clear();
    detail->btnGen->click();
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"没有排队指令信息!"});
}

// The lists of an addenda page show with their page: BEPS 122's A104 list
// for A104, its A307 list for A307, neither for a plain credit.
TEST_F(DetailRulesWindowTest, AddendaListsShowWithTheirPage)
{
    auto detail = open("Beps122");
    ASSERT_NE(detail, nullptr);
    QTableWidget *a104 = detail->Grid(1);
    QTableWidget *a307 = detail->Grid(2);
    ASSERT_NE(a104, nullptr);
    ASSERT_NE(a307, nullptr);
    auto tabShown = [&](QTableWidget *grid) {
        return detail->pages->isTabVisible(detail->pages->indexOf(grid->parentWidget()));
    };
    QComboBox *type = combo(*detail, "业务类型编码");
    ASSERT_NE(type, nullptr);
    pick(type, "A104");
    EXPECT_TRUE(tabShown(a104));
    EXPECT_FALSE(tabShown(a307));
    pick(type, "A307");
    EXPECT_FALSE(tabShown(a104));
    EXPECT_TRUE(tabShown(a307));
    pick(type, "A100");
    EXPECT_FALSE(tabShown(a104));
    EXPECT_FALSE(tabShown(a307));
}

// CCMS 310 takes its attachment from the file named beside "...": a file
// that is not there refuses 生成.
TEST_F(DetailRulesWindowTest, AttachmentPathIsCheckedBeforeGenerating)
{
    auto detail = open("Ccms310");
    ASSERT_NE(detail, nullptr);
    auto *path = detail->findChild<QLineEdit *>("edtAttachment");
    ASSERT_NE(path, nullptr);
    ASSERT_NE(detail->findChild<QPushButton *>("btnAttachment"), nullptr);
    FillMandatoryFields(detail->Controller().Binder());
    path->setText(runtime.path("no-such-file.txt"));
    runtime.interaction().clear();
    detail->btnGen->click();
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"附件文件不存在！"});
}

// CCMS 314 on the real window: the rows of a query's optional parts, labels
// included, show with the query type and the bill flag; moving the bill's
// acceptance date rekeys the original message; the preview carries the bill.
TEST_F(DetailRulesWindowTest, QueryPanelsShowTheirRows)
{
    auto detail = open("Ccms314");
    ASSERT_NE(detail, nullptr);
    auto rowShown = [&](const QString &name) {
        QWidget *widget = detail->Field(name)->Widget();
        auto *form = qobject_cast<QFormLayout *>(widget->parentWidget()->layout());
        QWidget *label = form ? form->labelForField(widget) : nullptr;
        EXPECT_NE(label, nullptr) << name.toStdString();
        EXPECT_EQ(widget->isHidden(), label && label->isHidden()) << name.toStdString();
        return !widget->isHidden();
    };
    QComboBox *flag = combo(*detail, "票据标志");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(rowShown("原明细标识号"));
    EXPECT_FALSE(rowShown("票据号码"));

    pick(combo(*detail, "系统编号"), "BEPS");
    pick(combo(*detail, "查询类型"), "QT01");
    EXPECT_TRUE(rowShown("原明细标识号"));
    pick(combo(*detail, "查询类型"), "QT00");
    EXPECT_FALSE(rowShown("原明细标识号"));
    EXPECT_FALSE(detail->Field("原明细标识号")->OnScreen());

    pick(flag, "1");
    EXPECT_TRUE(rowShown("票据号码"));
    EXPECT_TRUE(rowShown("承兑日期"));
    auto *check = detail->Field("承兑日期")->Widget()->findChild<QCheckBox *>();
    auto *date = detail->Field("承兑日期")->Widget()->findChild<QDateEdit *>();
    ASSERT_NE(check, nullptr);
    ASSERT_NE(date, nullptr);
    check->setChecked(true);
    date->setDate(QDate(2013, 7, 8));
    EXPECT_EQ(detail->Field("原报文标识号")->Text(), "2013070800000000");
    EXPECT_EQ(detail->Field("原发起参与机构")->Text(), "000000000000");

    qobject_cast<QLineEdit *>(detail->Field("票据号码")->Widget())->setText("B0002");
    FillMandatoryFields(detail->Controller().Binder());
    QString preview;
    ModalScript script;
    script.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
        preview = view->memo->toPlainText();
        view->btnClose->click();
    });
    detail->btnGen->click();
    ASSERT_TRUE(script.finished()) << runtime.interaction().shown().join("|").toStdString();
    EXPECT_TRUE(preview.contains("<BllNb>B0002</BllNb>")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("<OrgnlMsgId>2013070800000000</OrgnlMsgId>")) << preview.toStdString();
}

// A rule read from an edit box follows what the tester types: CCMS 809's
// list opens for a node other than "0000" and is emptied and locked again
// when "0000" is typed back.
TEST_F(DetailRulesWindowTest, TypedNodeOpensAndLocksTheList)
{
    auto detail = open("Ccms809");
    ASSERT_NE(detail, nullptr);
    auto *node = qobject_cast<QLineEdit *>(detail->Field("停运节点")->Widget());
    ASSERT_NE(node, nullptr);
    QTableWidget *grid = detail->Grid(1);
    ASSERT_NE(grid, nullptr);
    const QList<QPushButton *> buttons = grid->parentWidget()->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton *button : buttons)
        EXPECT_FALSE(button->isEnabled()); // "0000" loaded

    node->setText("1234");
    for (QPushButton *button : buttons)
        EXPECT_TRUE(button->isEnabled());
    detail->Controller().Grid(1)->SetCell(1, 1, "313290000017");
    node->setText("0000");
    for (QPushButton *button : buttons)
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(GridHasRows(*detail->Controller().Grid(1)));
}

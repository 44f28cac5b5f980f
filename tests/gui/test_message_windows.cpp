#include "FaultFixture.h"
#include "DetailWindowHelpers.h"
#include "GuiTestHelpers.h"
#include "MessageSchemas.h"
#include "ModalScript.h"
#include "ReferenceData.h"
#include "TestRuntime.h"

#include "base/uClock.h"
#include "base/uGbk.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "gui/uFieldWidgets.h"
#include "gui/uMain.h"
#include "gui/uMessageDetailWindow.h"
#include "gui/uMessageListWindow.h"
#include "gui/uReportView.h"
#include "gui/uStringGridView.h"
#include "gui/uSendWorker.h"
#include "transport/uTransport.h"
#include "workbench/uMenuTable.h"
#include "workbench/uMessageMembers.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using gui_test::WaitFor;

namespace {

// The fields as FillMandatoryFields fills them, and the mandatory cells of
// the list grids.
void FillMandatory(TfrmMessageDetail &detail)
{
    FillMandatoryFields(detail.Controller().Binder());
    // Mandatory cells of the list grids likewise.
    for (const TMessageDetailController::TGroup &group : detail.Controller().Groups()) {
        QTableWidget *grid = detail.Grid(group.group);
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            for (int c = 0; c < group.columns.size() && c < grid->columnCount(); ++c)
                if (group.columns.at(c).mandatory && (!grid->item(r, c) || grid->item(r, c)->text().isEmpty()))
                    grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("1")));
    }
}

int ColumnOf(QTableWidget *grid, const QString &title)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == title)
            return c;
    return -1;
}

class MessageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=?, serverlistenport=1, "
                               "agentip='127.0.0.1', agentport=1"),
                {bank.Port()});
        runtime.writeConfig(
            QStringLiteral("configini=1\r\nagentmode=1\r\nlocalcode=QUELLMARCENTRE\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        Settings::SetAgentMode(1);
        LoadParams();
        ASSERT_TRUE(runtime.transport().LoadServers());
    }
    void TearDown() override
    {
        WaitFor([] { return TSendWorker::Running() == 0; }, 15000);
        window.CloseAllChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Chooses the menu entry of the key, as the tester does; a window that
    // no menu entry opens is opened by its key.
    TfrmMessageList *open(const QString &key)
    {
        const TMessageMember *member = FindMessageMember(key);
        if (member && !member->onMenu)
            return qobject_cast<TfrmMessageList *>(window.OpenChildWindow(key));
        QAction *action = window.MenuAction(key);
        if (!action)
            return nullptr;
        action->trigger();
        QMdiSubWindow *child = window.FindChildWindow(key);
        return child ? qobject_cast<TfrmMessageList *>(child->widget()) : nullptr;
    }

    // A message of the key stored from its defaults behind the windows' back.
    static void storeBehindTheWindow(const QString &key)
    {
        TMessageEngine engine(*FindMessageMember(key));
        ASSERT_TRUE(engine.Open());
        engine.SelectStored(1);
        ASSERT_TRUE(engine.Save(true));
    }

    TestRuntime runtime;
    fault_test::TBankEndpoint bank;
    TfrmMain window;
};

struct PathCase
{
    QString key;
    QString field;
    QString value;
};

// A plain HVPS type, a batch type, a type with list groups, one with
// nested (child) groups, a first-generation type.
const PathCase kPaths[] = {
    {"Hvps111", "付款人名称", "汇兑测试付款人"},
    {"Beps121", "付款人名称", "贷记测试付款人"},
    {"Beps380", "收款人名称", "代收测试收款人"},
    {"Saps369", "备注", "流动性应答测试"},
    {"Cmt100", "付款人名称", "CMT测试付款人"},
};

} // namespace

// 新增 from the defaults, fill a field, 生成 shows the text, 保存 stores
// and lists it, 删除 takes it away again.
TEST_F(MessageWindowTest, NewGenerateSaveListAndDelete)
{
    for (const PathCase &c : kPaths) {
        SCOPED_TRACE(c.key.toStdString());
        runtime.interaction().clear();
        TfrmMessageList *list = open(c.key);
        ASSERT_NE(list, nullptr);
        const TMessageMember &member = *FindMessageMember(c.key);
        EXPECT_EQ(list->windowTitle(), member.caption);
        ASSERT_EQ(list->sgrdList->rowCount(), 1); // the defaults row
        const int column = ColumnOf(list->sgrdList, c.field);
        ASSERT_GE(column, 0);
        EXPECT_EQ(list->sgrdPending != nullptr, member.batch);

        const QString detailName = WindowObjectName(c.key) + "Detail";
        QString previewTitle;
        QString previewText;
        ModalScript script;
        script.on<TfrmMessageDetail>(detailName, [&](TfrmMessageDetail *detail) {
            EXPECT_EQ(detail->windowTitle(), member.caption + " - 新增");
            FillMandatory(*detail);
            detail->Field(c.field)->SetText(c.value);
            if (member.batch) { // a batch type builds on its list window
                EXPECT_FALSE(detail->btnGen->isVisibleTo(detail));
                detail->btnSave->click();
            } else {
                detail->btnGen->click();
            }
        });
        if (!member.batch) {
            script.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
                previewTitle = view->windowTitle();
                previewText = view->memo->toPlainText();
                view->btnClose->click();
            });
            script.on<TfrmMessageDetail>(detailName, [&](TfrmMessageDetail *detail) { detail->btnSave->click(); });
        }
        list->SetCurrentPosition(1);
        list->btnAdd->click();
        ASSERT_TRUE(script.finished());
        if (!member.batch) {
            EXPECT_EQ(previewTitle, "报文预览-" + member.typeCode);
            EXPECT_TRUE(previewText.contains(c.value)) << previewText.toStdString();
        }
        EXPECT_TRUE(runtime.interaction().shown().contains("保存成功!"));
        ASSERT_EQ(list->sgrdList->rowCount(), 2);
        EXPECT_EQ(list->sgrdList->item(1, column)->text(), c.value);

        // 查看明细 shows it without 保存.
        ModalScript view;
        view.on<TfrmMessageDetail>(detailName, [&](TfrmMessageDetail *detail) {
            EXPECT_EQ(detail->windowTitle(), member.caption + " - 明细");
            EXPECT_FALSE(detail->btnSave->isVisibleTo(detail));
            EXPECT_EQ(detail->Field(c.field)->Text(), c.value);
            detail->btnClose->click();
        });
        list->SetCurrentPosition(2);
        list->btnDetail->click();
        EXPECT_TRUE(view.finished());

        runtime.interaction().clear();
        list->SetCurrentPosition(1);
        list->btnDel->click();
        EXPECT_EQ(runtime.interaction().shown(), QStringList{"第一行默认值不能被删除"});
        runtime.interaction().answerNext({true});
        list->SetCurrentPosition(2);
        list->btnDel->click();
        EXPECT_EQ(runtime.interaction().asked(), QStringList{"是否删除？"});
        // First-generation windows ask and refuse with the information icon.
        const TMessageKind kind = member.engine == TEngineKind::Cmt ? TMessageKind::Information : TMessageKind::Plain;
        EXPECT_EQ(runtime.interaction().askedKinds(), QList<TMessageKind>{kind});
        EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).kind, TMessageKind::Information);
        EXPECT_EQ(list->sgrdList->rowCount(), 1);
    }
}

// 发送 goes out on a worker while the window keeps turning, and reaches the
// bank's endpoint on loopback as a message its published schema accepts.
TEST_F(MessageWindowTest, SendReachesTheBankEndpoint)
{
    for (const PathCase &c : kPaths) {
        const TMessageMember &member = *FindMessageMember(c.key);
        if (member.batch)
            continue;
        SCOPED_TRACE(c.key.toStdString());
        runtime.interaction().clear();
        const qsizetype before = bank.FrameCount();
        TfrmMessageList *list = open(c.key);
        ASSERT_NE(list, nullptr);
        bool finished = false;
        bool sent = false;
        ModalScript script;
        script.on<TfrmMessageDetail>(WindowObjectName(c.key) + "Detail", [&](TfrmMessageDetail *detail) {
            FillMandatory(*detail);
            detail->Field(c.field)->SetText(c.value);
            QObject::connect(detail, &TfrmMessageDetail::SendFinished, detail, [&, detail](bool ok) {
                finished = true;
                sent = ok;
                detail->reject();
            });
            detail->btnSend->click();
            EXPECT_FALSE(detail->btnSend->isEnabled()); // until the worker reports back
            if (detail->btnSend->isEnabled()) // nothing went out: a complaint
                detail->reject();
        });
        list->btnAdd->click();
        ASSERT_TRUE(script.finished());
        EXPECT_TRUE(finished);
        EXPECT_TRUE(sent);
        ASSERT_TRUE(WaitFor([&] { return bank.FrameCount() == before + 1; }));
        const QByteArray frame = bank.Frames().last();
        const QString text = member.engine == TEngineKind::Xml ? QString::fromUtf8(frame) : Gbk::decode(frame);
        EXPECT_TRUE(text.contains(c.value)) << text.toStdString();
        EXPECT_TRUE(runtime.interaction().shown().contains("报文发送成功"));
        if (member.engine == TEngineKind::Xml) {
            const TSchemaCheck check = CheckMessageText(text);
            EXPECT_TRUE(check.problem.isEmpty()) << check.problem.toStdString() << "\n" << text.toStdString();
            // With the reference beside the checkout, the message was held
            // against its schema (the type's own, or the ISO message's).
            const bool canValidate =
                !ReferenceSchemaFolder().isEmpty() && !QStandardPaths::findExecutable("xmllint").isEmpty();
            EXPECT_EQ(check.validated, canValidate);
        }
    }
}

// A batch type: stored messages go to the pending list with ∨, the package
// is previewed and sent from the list window.
TEST_F(MessageWindowTest, BatchPackageFromThePendingList)
{
    TfrmMessageList *list = open("Beps121");
    ASSERT_NE(list, nullptr);
    list->btnGen->click();
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"没有待发送的交易!"});

    Clock::setSource([] { return QDateTime(QDate(2013, 1, 2), QTime(9, 0, 0)); });
    ModalScript add;
    add.on<TfrmMessageDetail>("frmBeps121Detail", [&](TfrmMessageDetail *detail) {
        FillMandatory(*detail);
        detail->Field("付款人名称")->SetText("批量付款人");
        detail->btnSave->click();
    });
    list->btnAdd->click();
    ASSERT_TRUE(add.finished());
    ASSERT_EQ(list->sgrdList->rowCount(), 2);

    Clock::setSource([] { return QDateTime(QDate(2013, 1, 2), QTime(9, 0, 1)); });
    ModalScript move;
    move.on<TfrmMessageDetail>("frmBeps121Detail", [&](TfrmMessageDetail *detail) {
        EXPECT_EQ(detail->btnSave->text(), "确定");
        detail->btnSave->click();
    });
    list->SetCurrentPosition(2);
    list->btnRowAdd->click();
    ASSERT_TRUE(move.finished());
    Clock::setSource({});
    ASSERT_EQ(list->sgrdPending->rowCount(), 1);

    QString package;
    ModalScript preview;
    preview.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
        package = view->memo->toPlainText();
        view->btnClose->click();
    });
    list->btnGen->click();
    ASSERT_TRUE(preview.finished());
    EXPECT_EQ(package.count("<CstmrCdtTrfInf>"), 1);
    EXPECT_TRUE(package.contains("批量付款人"));

    bool sent = false;
    QObject::connect(list, &TfrmMessageList::SendFinished, [&](bool ok) { sent = ok; });
    list->btnSend->click();
    ASSERT_TRUE(WaitFor([&] { return sent; }, 15000));
    // The write is done; the bank side may not have read the frame yet.
    ASSERT_TRUE(WaitFor([&] { return bank.FrameCount() == 1; }, 5000));
    EXPECT_TRUE(QString::fromUtf8(bank.Frames().first()).contains("批量付款人"));

    list->sgrdPending->setCurrentCell(0, 0);
    list->btnRowDel->click();
    EXPECT_EQ(list->sgrdPending->rowCount(), 0);
}

// Addenda pages show for the business type the form holds, and a mandatory
// field on a hidden page does not stop 生成.
TEST_F(MessageWindowTest, AddendaPagesFollowTheBusinessType)
{
    TfrmMessageList *list = open("Beps121");
    ASSERT_NE(list, nullptr);
    list->Controller().Select(1);
    TfrmMessageDetail detail(list->Controller().Engine(), TDetailMode::Add);
    auto shownTabs = [&] {
        QStringList tabs;
        for (int i = 0; i < detail.pages->count(); ++i)
            if (detail.pages->isTabVisible(i))
                tabs << detail.pages->tabText(i);
        return tabs;
    };
    TWidgetField *type = detail.Field("业务类型编码");
    ASSERT_NE(type, nullptr);
    type->SetText("A100");
    EXPECT_FALSE(shownTabs().join(",").contains("A109"));
    EXPECT_EQ(detail.Field("A109票据号码")->OnScreen(), false);
    type->SetText("A109");
    EXPECT_TRUE(shownTabs().join(",").contains("A109")) << shownTabs().join(",").toStdString();
}

// The raw view saves under the extension its kind calls for, exactly.
TEST_F(MessageWindowTest, RawViewSavesWithItsExtension)
{
    TfrmReportView view(TEngineKind::Xml);
    EXPECT_EQ(view.TargetFileName("/tmp/a"), "/tmp/a.xml");
    EXPECT_EQ(view.TargetFileName("/tmp/a.XML"), "/tmp/a.xml");
    EXPECT_EQ(view.TargetFileName("/tmp/a.xml"), "/tmp/a.xml");
    TfrmReportView cmt(TEngineKind::Cmt);
    EXPECT_EQ(cmt.TargetFileName("/tmp/a.xml"), "/tmp/a.txt");

    view.SetText("第一行\n<b>2</b>");
    const QString file = runtime.path("out.xml");
    ASSERT_TRUE(view.SaveTo(file));
    EXPECT_EQ(runtime.readText("out.xml"), "第一行\r\n<b>2</b>\r\n");
    EXPECT_FALSE(view.SaveTo(runtime.path("no/such/folder/out.xml")));
    EXPECT_EQ(runtime.interaction().shownWithKinds().last().kind, TMessageKind::Error);
}

// Every message window of the menus opens and builds its message from the
// defaults and what a tester must fill, without a crash.
TEST_F(MessageWindowTest, EveryMessageWindowOpensAndBuilds)
{
    QStringList notBuilt;
    for (const TMessageMember &member : MessageMembers()) {
        SCOPED_TRACE(member.key.toStdString());
        if (member.emptyWindow)
            continue;
        runtime.interaction().clear();
        TfrmMessageList *list = open(member.key);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), WindowObjectName(member.key));
        ASSERT_TRUE(list->Controller().IsOpen()) << runtime.interaction().shown().join("|").toStdString();
        ASSERT_GE(list->sgrdList->rowCount(), 1);
        list->Controller().Select(1);
        TfrmMessageDetail detail(list->Controller().Engine(), TDetailMode::Add);
        FillMandatory(detail);
        // What a window's own checks require beyond the mandatory fields.
        static const QHash<QString, QStringList> required{
            {"Ccms801", {"行名行号变更期数", "基础数据变更期数", "系统参数变更期数", "CIS代理行变更期数"}}};
        for (const QString &name : required.value(member.key))
            detail.Field(name)->SetText("00000001");
        QString text;
        if (member.batch) {
            ASSERT_TRUE(detail.Controller().Prepare(detail.GridRows()));
            text = list->Controller().Engine().Build(true);
        } else {
            text = detail.Controller().Generate(detail.GridRows());
        }
        const bool looksBuilt = member.engine == TEngineKind::Xml ? text.startsWith("{H:") : text.startsWith("{1:");
        if (!looksBuilt)
            notBuilt << member.key + ": " + runtime.interaction().shown().join("|");
        window.CloseAllChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(notBuilt.isEmpty()) << notBuilt.join("\n").toStdString();
}

// The binder's rules on real widgets: keys the data type refuses never
// reach the field, and leaving the field normalises the amount.
TEST_F(MessageWindowTest, FieldWidgetsFilterKeysAndNormaliseOnLeaving)
{
    TfrmMessageList *list = open("Hvps111");
    ASSERT_NE(list, nullptr);
    list->Controller().Select(1);
    TfrmMessageDetail detail(list->Controller().Engine(), TDetailMode::Add);
    TWidgetField *field = detail.Field("货币符号、金额");
    ASSERT_NE(field, nullptr);
    auto *edit = qobject_cast<QLineEdit *>(field->Widget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "100.00");
    EXPECT_EQ(edit->maxLength(), 19);
    edit->clear();
    for (QChar key : QStringLiteral("1a2.3.4")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), "12.34");
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &backspace);
    EXPECT_EQ(edit->text(), "12.3");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->text(), "12.30");
}

// 发送 of the raw view sends the text as the tester edited it and closes.
TEST_F(MessageWindowTest, RawViewSendsTheEditedText)
{
    TfrmMessageList *list = open("Cmt100");
    ASSERT_NE(list, nullptr);
    list->Controller().Select(1);
    const QString text = list->Controller().Engine().Build();
    ASSERT_TRUE(text.startsWith("{1:"));
    TfrmReportView view(TEngineKind::Cmt);
    view.SetText(QString(text).replace("张三", "改过的名字"));
    view.show();
    view.btnSend->click();
    EXPECT_FALSE(view.isVisible());
    ASSERT_TRUE(WaitFor([&] { return bank.FrameCount() == 1; }, 15000));
    EXPECT_TRUE(Gbk::decode(bank.Frames().first()).contains("改过的名字"));
}

// Windows that no menu entry opens still open by their key: NETS 405
// without 新增 and 删除, the two netting cancellation windows bare.
TEST_F(MessageWindowTest, WindowsWithoutAMenuEntryOpenByTheirKey)
{
    EXPECT_EQ(window.MenuAction("Nets405"), nullptr);
    auto *nets = qobject_cast<TfrmMessageList *>(window.OpenChildWindow("Nets405"));
    ASSERT_NE(nets, nullptr);
    EXPECT_EQ(nets->windowTitle(), "轧差排队查询申请报文");
    EXPECT_TRUE(nets->Controller().IsOpen());
    EXPECT_EQ(nets->sgrdList->rowCount(), 1);
    EXPECT_FALSE(nets->btnAdd->isVisibleTo(nets));
    EXPECT_FALSE(nets->btnDel->isVisibleTo(nets));
    EXPECT_TRUE(nets->btnDetail->isVisibleTo(nets));
    EXPECT_EQ(window.OpenChildWindow("Nets405"), nets); // brought forward, not opened twice

    for (const QString key : {"Hvps634", "Hvps635"}) {
        EXPECT_EQ(window.MenuAction(key), nullptr);
        QWidget *bare = window.OpenChildWindow(key);
        ASSERT_NE(bare, nullptr) << key.toStdString();
        EXPECT_EQ(bare->objectName(), WindowObjectName(key));
        EXPECT_EQ(bare->windowTitle(), FindMessageMember(key)->caption);
        EXPECT_EQ(qobject_cast<TfrmMessageList *>(bare), nullptr);
        EXPECT_TRUE(bare->findChildren<QWidget *>().isEmpty());
    }
    EXPECT_EQ(window.OpenChildWindow("Nets999"), nullptr);
}

// HVPS 711 opens its detail window without waiting for it, and the list is
// not read again after a save.
TEST_F(MessageWindowTest, Hvps711DetailWindowIsNotModal)
{
    TfrmMessageList *list = open("Hvps711");
    ASSERT_NE(list, nullptr);
    list->SetCurrentPosition(1);
    list->btnAdd->click(); // returns at once
    auto *detail = list->findChild<TfrmMessageDetail *>("frmHvps711Detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(detail->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    FillMandatory(*detail);
    detail->btnSave->click();
    EXPECT_TRUE(runtime.interaction().shown().contains("保存成功!")) << runtime.interaction().shown().join("|").toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->findChild<TfrmMessageDetail *>("frmHvps711Detail"), nullptr); // closed and gone
    EXPECT_EQ(list->sgrdList->rowCount(), 1);
    list->btnFind->click();
    EXPECT_EQ(list->sgrdList->rowCount(), 2);
}

// Whether 新增 reads the list again when the detail window closes without
// a save: always for most windows, never for those named btn_add and the
// few others that refresh only after a save.
TEST_F(MessageWindowTest, ListIsReadAgainAfterAddAsTheMemberSays)
{
    const struct
    {
        QString key;
        bool refreshed;
    } cases[] = {{"Hvps111", true}, {"Cmt100", true}, {"Beps123", false}, {"Beps380", false}, {"Ccms310", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        TfrmMessageList *list = open(c.key);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->btnAdd->objectName(), FindMessageMember(c.key)->addButton);
        ASSERT_EQ(list->sgrdList->rowCount(), 1);
        storeBehindTheWindow(c.key);
        ModalScript script;
        script.on<TfrmMessageDetail>(WindowObjectName(c.key) + "Detail",
                                     [](TfrmMessageDetail *detail) { detail->btnClose->click(); });
        list->btnAdd->click();
        ASSERT_TRUE(script.finished());
        EXPECT_EQ(list->sgrdList->rowCount(), c.refreshed ? 2 : 1);
    }
}

// HVPS 711, 712, 714 and 715 trim the query text and name themselves when
// their type cannot be loaded; the others say it plainly, CMT windows with
// the information icon.
TEST_F(MessageWindowTest, QueryTrimmingAndFailureTextsFollowTheMember)
{
    for (const QString key : {"Hvps712", "Hvps111"}) {
        SCOPED_TRACE(key.toStdString());
        storeBehindTheWindow(key);
        TfrmMessageList *list = open(key);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->sgrdList->rowCount(), 2);
        const QString id = list->sgrdList->item(1, ColumnOf(list->sgrdList, "报文标识号"))->text();
        ASSERT_FALSE(id.isEmpty());
        list->edtQuery->setText("  " + id + " ");
        list->btnFind->click();
        EXPECT_EQ(list->sgrdList->rowCount(), key == "Hvps712" ? 2 : 1);
    }
    window.CloseAllChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_GT(ExecSql(QStringLiteral("delete from ibpsDetail where ibpstype in ('712', '123')")), 0);
    ASSERT_GT(ExecSql(QStringLiteral("delete from cmtINFO where cmtcode = '100'")), 0);
    const struct
    {
        QString key;
        QStringList shown;
        TMessageKind kind;
    } cases[] = {
        {"Hvps712", {"大额业务明细核对申请报文---获取数据失败！", "大额业务明细核对申请报文---加载数据失败！"}, TMessageKind::Plain},
        {"Beps123", {"获取数据失败！"}, TMessageKind::Plain},
        {"Cmt100", {"获取数据失败！"}, TMessageKind::Information},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        runtime.interaction().clear();
        TfrmMessageList *list = open(c.key);
        ASSERT_NE(list, nullptr); // open and empty
        EXPECT_FALSE(list->Controller().IsOpen());
        EXPECT_EQ(list->sgrdList->rowCount(), 0);
        EXPECT_EQ(runtime.interaction().shown(), c.shown);
        for (const auto &shown : runtime.interaction().shownWithKinds())
            EXPECT_EQ(shown.kind, c.kind);
        runtime.interaction().clear();
        list->btnAdd->click(); // nothing to open
        list->btnDel->click();
        EXPECT_TRUE(runtime.interaction().shown().isEmpty());
    }
}

// A list of thousands of stored messages is read a page at a time: the
// first page shows at once, the event loop keeps turning while the rest
// arrive, and every row arrives; 停止 keeps the rows read so far.
TEST_F(MessageWindowTest, ALongListFillsInPagesWhileTheWindowKeepsTurning)
{
    constexpr int kStored = 5000;
    storeBehindTheWindow("Hvps111");
    // Copies of the stored message under numbers of their own.
    ASSERT_GT(ExecSql(
        QStringLiteral("insert into ibpsData (LocalName, ibpstype, Tag, 要素名称, SeqNo, 值) "
                       "with recursive n(i) as (select 1 union all select i + 1 from n where i < ")
        + QString::number(kStored - 1)
        + QStringLiteral(") select d.LocalName, d.ibpstype, d.Tag, d.要素名称, d.SeqNo || printf('%05d', n.i), "
                         "case when d.要素名称 = '付款人名称' then '付款人' || n.i else d.值 end "
                         "from ibpsData d, n where d.ibpstype = '111'")),
              0);

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = qMax(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });

    TfrmMessageList *list = open("Hvps111");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sgrdList->rowCount(), 1 + TMessageListController::kPageRows);
    ASSERT_TRUE(list->Filling());
    EXPECT_TRUE(list->btnStop->isVisibleTo(list));
    EXPECT_TRUE(list->lblProgress->isVisibleTo(list));
    bool filled = false;
    QObject::connect(list, &TfrmMessageList::ListFilled, [&] { filled = true; });
    clock.start();
    ticker.start();
    ASSERT_TRUE(WaitFor([&] { return filled; }, 240000));
    const qint64 fillTime = clock.elapsed();
    ticker.stop();
    EXPECT_EQ(list->sgrdList->rowCount(), 1 + kStored);
    EXPECT_FALSE(list->btnStop->isVisibleTo(list));
    EXPECT_GT(ticks, 10);
    EXPECT_LT(longestGap, qMax<qint64>(fillTime / 4, 100)) << "fill " << fillTime << " ms";
    const int payer = ColumnOf(list->sgrdList, "付款人名称");
    QStringList payers;
    for (int r = 1; r < list->sgrdList->rowCount(); ++r)
        payers << list->sgrdList->item(r, payer)->text();
    payers.removeDuplicates();
    EXPECT_EQ(payers.size(), kStored);

    // 停止 after the first page: the rows read so far stay, and a row among
    // them still opens its message.
    list->btnFind->click();
    ASSERT_TRUE(list->Filling());
    list->btnStop->click();
    EXPECT_FALSE(list->Filling());
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(list->sgrdList->rowCount(), 1 + TMessageListController::kPageRows);
    const QString expected = list->sgrdList->item(150, payer)->text();
    ModalScript view;
    view.on<TfrmMessageDetail>("frmHvps111Detail", [&](TfrmMessageDetail *detail) {
        EXPECT_EQ(detail->Field("付款人名称")->Text(), expected);
        detail->btnClose->click();
    });
    list->SetCurrentPosition(151);
    list->btnDetail->click();
    EXPECT_TRUE(view.finished());
}

// A grid cell shows a very long value (a picture's Base64 text) cut to its
// first 1,000 characters; shorter values show whole.
TEST(GridItemText, LongValuesAreCutForTheTableOnly)
{
    const struct
    {
        qsizetype size;
        qsizetype shown;
    } cases[] = {{0, 0}, {12, 12}, {1000, 1000}, {1001, 1001}, {600000, 1001}};
    for (const auto &c : cases) {
        const QString value(c.size, QLatin1Char('A'));
        std::unique_ptr<QTableWidgetItem> item(GridItem(value));
        EXPECT_EQ(item->text().size(), c.shown) << c.size;
        EXPECT_EQ(item->text().endsWith(QChar(0x2026)), c.size > 1000) << c.size;
    }
}

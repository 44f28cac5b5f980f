/*
 * Tests the administration windows by driving them as a tester would. Each test builds a fresh
 * TestRuntime with its own config file and database. Most tests queue steps on a ModalScript keyed
 * by window object names, then open the window through RunAdminWindow or RunConfigWindow so the
 * script acts inside that window's modal loop. Others construct a window directly, show it without
 * a modal loop and click its buttons in sequence. Results are checked afterwards through the
 * database (via values), the ini file, Settings, and the messages and questions recorded by
 * runtime.interaction().
 */
#include "ModalScript.h"
#include "TestRuntime.h"

#include "base/uConfigIni.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "data/uRowSet.h"
#include "gui/uAdminWindows.h"
#include "gui/uFrmBankAdd.h"
#include "gui/uFrmBankExchange.h"
#include "gui/uFrmBankParamAdd.h"
#include "gui/uFrmBankParamSet.h"
#include "gui/uFrmConfigIni.h"
#include "gui/uFrmServerInfo.h"
#include "gui/uFrmServerInfoAdd.h"
#include "gui/uFrmSysParam.h"
#include "gui/uFrmWorkDateChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Returns the first column of every row as text. A query that fails to open records a nonfatal
// failure naming the SQL. Callers read count(*) results with value(0).toInt(), which gives 0 when
// the list is empty.
QStringList values(const QString &sql)
{
    TRowSet rows;
    EXPECT_TRUE(OpenQuery(sql, rows)) << sql.toStdString();
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.value(i, 0);
    return out;
}

// Reads one grid column from top to bottom. Every cell in that column must hold an item, because
// item() gives null for an empty cell.
QStringList gridColumn(const QTableWidget *grid, int column)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->item(row, column)->text();
    return out;
}

// Selects a bank by its shown text. findText returns -1 for an unknown text, and
// setCurrentIndex(-1) leaves the combo with no selection.
void selectBank(QComboBox *combo, const QString &bank)
{
    combo->setCurrentIndex(combo->findText(bank));
}

} // namespace

TEST(AdminWindows, KeysOfTheAdministrationMenu)
{
    // Keys are matched case-sensitively: "ConIni" is accepted while "conini" is refused, as are a
    // message key and the empty key.
    for (const char *key :
         {"ConIni", "BusiSet", "TableSet", "BankExchange", "BankParamSet", "WorkDateChange", "SysParamSet"})
        EXPECT_TRUE(IsAdminWindowKey(QString::fromLatin1(key))) << key;
    for (const char *key : {"Beps121", "Afind", "conini", ""})
        EXPECT_FALSE(IsAdminWindowKey(QString::fromLatin1(key))) << key;
    // The key checks above need no runtime; one is set up only before RunAdminWindow is called.
    TestRuntime runtime;
    // A key that is not an administration key opens nothing and returns a follow-up with all three
    // flags false.
    const TAdminFollowUp nothing = RunAdminWindow(QStringLiteral("Beps121"), nullptr);
    EXPECT_FALSE(nothing.workDateChanged || nothing.bankChanged || nothing.paramsChanged);
}

// ---- 基础配置 --------------------------------------------------------------

TEST(ConfigIniWindow, SavingWritesTheDatabaseTheRoleAndTheFirstStartMark)
{
    TestRuntime runtime;
    // With no agentmode key the window shows the server role. The serverip and localcode values
    // must survive a save untouched.
    runtime.writeConfig(QStringLiteral("configini=0\r\ndatabase=old.db\r\nserverip=10.1.1.1\r\nlocalcode=A\r\n"));

    // Steps run in queue order, so frmConfigIni needs a second step to act on it again once the
    // file dialog closes.
    ModalScript tester;
    tester.on<TfrmConfigIni>(QStringLiteral("frmConfigIni"), [&](TfrmConfigIni *w) {
        // "agentmode" absent: 服务端; the server address is carried hidden.
        EXPECT_TRUE(w->rbServer->isChecked());
        EXPECT_EQ(w->edtDatabase->text(), QStringLiteral("old.db"));
        EXPECT_EQ(w->edtserverIP->text(), QStringLiteral("10.1.1.1"));
        EXPECT_FALSE(w->edtserverIP->isVisibleTo(w));
        // btnUpdate switches editing on and then disables itself.
        w->btnUpdate->click();
        EXPECT_FALSE(w->btnUpdate->isEnabled());
        // The click runs the file dialog's own modal loop inside this action. The script's pending
        // flag was cleared before the action ran, so polling continues and the next step can still
        // match the dialog.
        w->btnOpenFile->click();
    });
    tester.on<QFileDialog>(QStringLiteral("dlgOpenDatabase"), [&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("SQLite数据库 (*.db *.sqlite *.sqlite3)")});
        // fileNameEdit is the line edit of Qt's widget-based file dialog. Typing the full path
        // there and accepting picks that file.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(runtime.databasePath());
        static_cast<QDialog *>(dialog)->accept();
    });
    tester.on<TfrmConfigIni>(QStringLiteral("frmConfigIni"), [&](TfrmConfigIni *w) {
        // The paths are compared as QFileInfo so that the same file written in a different path
        // form still matches.
        EXPECT_EQ(QFileInfo(w->edtDatabase->text()), QFileInfo(runtime.databasePath()));
        // Choosing the client role is saved as agentmode=0, which is checked below.
        w->rbClient->click();
        w->btnSave->click();
    });
    // Returns true only when the window saved. The script steps run while this call blocks.
    EXPECT_TRUE(RunConfigWindow(nullptr));
    EXPECT_TRUE(tester.finished());
    // A successful save shows no message.
    EXPECT_TRUE(runtime.interaction().shown().isEmpty()) << runtime.interaction().shown().join('|').toStdString();

    // The raw file text is read to prove that keys the window does not manage are left as they
    // were.
    const QString ini = runtime.readText(QStringLiteral("quellmar.ini"));
    EXPECT_EQ(QFileInfo(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("database"))),
              QFileInfo(runtime.databasePath()));
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("agentmode")), QStringLiteral("0"));
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("configini")), QStringLiteral("1"));
    // Never written: the hidden server address and the other keys.
    EXPECT_TRUE(ini.contains(QStringLiteral("serverip=10.1.1.1")));
    EXPECT_TRUE(ini.contains(QStringLiteral("localcode=A")));
}

TEST(ConfigIniWindow, AMissingDatabaseKeepsTheWindowOpenWithEditingOff)
{
    TestRuntime runtime;
    // agentmode=0 makes the window open with the client role selected.
    runtime.writeConfig(QStringLiteral("configini=0\r\nagentmode=0\r\ndatabase=quellmar.db\r\n"));
    TfrmConfigIni window;
    window.show();
    EXPECT_TRUE(window.rbClient->isChecked());
    EXPECT_TRUE(window.btnSave->isEnabled()); // every control enabled when shown
    // Points at a file that does not exist in the runtime folder.
    window.edtDatabase->setText(runtime.path(QStringLiteral("gone.db")));
    window.btnSave->click();
    // After the refusal only btnUpdate stays enabled, so the tester must turn editing on again.
    // The stored database key is unchanged.
    EXPECT_EQ(runtime.interaction().shown(), QStringList{QStringLiteral("数据库不存在，请重新检查！")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.edtDatabase->isEnabled());
    EXPECT_FALSE(window.RadioGroup1->isEnabled());
    EXPECT_FALSE(window.btnSave->isEnabled());
    EXPECT_TRUE(window.btnUpdate->isEnabled());
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("database")), QStringLiteral("quellmar.db"));

    // 关闭 saves nothing but still marks the first start done.
    window.btnClose->click();
    EXPECT_FALSE(window.isVisible());
    // Closing saves nothing, yet configini is still written as 1, so the first-start window does
    // not come back.
    EXPECT_FALSE(window.Saved());
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("configini")), QStringLiteral("1"));
}

TEST(ConfigIniWindow, AConfigurationFileGoneWhenClosingEndsTheProgram)
{
    TestRuntime runtime;
    runtime.writeConfig(QStringLiteral("configini=0\r\nagentmode=1\r\n"));
    TfrmConfigIni window;
    window.show();
    // The config file is deleted while the window is open.
    QFile::remove(ConfigIni::Path());
    window.btnClose->click();
    // Closing reports the missing path and asks for the program to end. The file is not recreated.
    EXPECT_TRUE(window.MustEndProgram());
    EXPECT_EQ(runtime.interaction().shown(), QStringList{QStringLiteral("未找到配置文件") + ConfigIni::Path()});
    EXPECT_FALSE(QFile::exists(ConfigIni::Path()));
}

// ---- 服务器连接设置 ----------------------------------------------------------

TEST(ServerInfoWindow, EqualPortsAreRefusedThenTheRowIsChanged)
{
    TestRuntime runtime;
    ModalScript tester;
    // The default serverinfo data has one row: listen port 7000 in column 2 and agent port 7100.
    tester.on<TfrmServerInfo>(QStringLiteral("frmServerInfo"), [](TfrmServerInfo *w) {
        EXPECT_EQ(w->grdServerInfo->rowCount(), 1);
        EXPECT_EQ(w->grdServerInfo->horizontalHeaderItem(2)->text(), QStringLiteral("服务端监听端口"));
        EXPECT_EQ(w->grdServerInfo->item(0, 2)->text(), QStringLiteral("7000"));
        // Emitting the double-click directly opens the edit dialog modally, so the next script
        // step catches it.
        emit w->grdServerInfo->cellDoubleClicked(0, 0);
    });
    tester.on<TfrmServerInfoAdd>(QStringLiteral("frmServerInfoAdd"), [&](TfrmServerInfoAdd *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("修改"));
        EXPECT_EQ(d->edtagentport->text(), QStringLiteral("7100"));
        d->edtserverlistenport->setText(QStringLiteral("7200"));
        // The trailing space still counts as equal to 7200, so the ports are compared after
        // trimming. The refusal is an Information message and keeps the dialog open.
        d->edtagentport->setText(QStringLiteral("7200 "));
        d->btnOK->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).kind, TMessageKind::Information);
        d->edtagentport->setText(QStringLiteral("7300"));
        // With different ports the second OK is accepted, and the grid below shows both new
        // values.
        d->btnOK->click();
    });
    tester.on<TfrmServerInfo>(QStringLiteral("frmServerInfo"), [](TfrmServerInfo *w) {
        EXPECT_EQ(w->grdServerInfo->item(0, 2)->text(), QStringLiteral("7200"));
        EXPECT_EQ(w->grdServerInfo->item(0, 4)->text(), QStringLiteral("7300"));
        w->btnClose->click();
    });
    // The key TableSet opens the server connection window. Editing it sets none of the follow-up
    // flags.
    const TAdminFollowUp followUp = RunAdminWindow(QStringLiteral("TableSet"), nullptr);
    EXPECT_TRUE(tester.finished());
    EXPECT_FALSE(followUp.workDateChanged || followUp.bankChanged || followUp.paramsChanged);
    EXPECT_EQ(runtime.interaction().shown(), QStringList{QStringLiteral("服务端监听端口与服务端端口不能相同！")});
    // SQLite's || joins both ports into one string, so one comparison checks the single row.
    EXPECT_EQ(values(QStringLiteral("select serverlistenport||'/'||agentport from serverinfo")),
              QStringList{QStringLiteral("7200/7300")});
}

TEST(ServerInfoWindow, CancelAndAnEmptyTableChangeNothing)
{
    TestRuntime runtime;
    {
        TfrmServerInfo window;
        window.show();
        ModalScript tester;
        tester.on<TfrmServerInfoAdd>(QStringLiteral("frmServerInfoAdd"), [](TfrmServerInfoAdd *d) {
            // Clearing the address and then cancelling writes nothing, so no validation message
            // appears.
            d->edtserverip->clear();
            d->btnCancel->click();
        });
        window.btnUpdate->click();
        EXPECT_TRUE(tester.finished());
    }
    EXPECT_EQ(values(QStringLiteral("select serverip from serverinfo")), QStringList{QStringLiteral("127.0.0.1")});

    // With the table empty the grid has no rows, and btnUpdate must not open a dialog.
    ExecSql(QStringLiteral("delete from serverinfo"));
    TfrmServerInfo window;
    window.show();
    window.btnUpdate->click(); // no row: no dialog opens
    EXPECT_EQ(window.grdServerInfo->rowCount(), 0);
}

// ---- 仿真行切换 ------------------------------------------------------------

TEST(BankExchangeWindow, OkSwitchesTheBankAndCancelDoesNot)
{
    TestRuntime runtime;
    // A parameter row for BJS makes it a second bank in the list.
    ExecSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue) values ('BJS','当前工作日','20200101')"));
    Settings::SetCurrentProfile(QStringLiteral("SHA"));

    // Cancel after picking another bank keeps the profile and reports no switch.
    ModalScript cancel;
    cancel.on<TfrmBankExchange>(QStringLiteral("frmBankExchange"), [](TfrmBankExchange *w) {
        EXPECT_EQ(w->cmbBank->currentText(), QStringLiteral("SHA"));
        selectBank(w->cmbBank, QStringLiteral("BJS"));
        w->btnCancel->click();
    });
    EXPECT_FALSE(RunAdminWindow(QStringLiteral("BankExchange"), nullptr).bankChanged);
    EXPECT_EQ(Settings::CurrentProfile(), QStringLiteral("SHA"));

    ModalScript tester;
    tester.on<TfrmBankExchange>(QStringLiteral("frmBankExchange"), [](TfrmBankExchange *w) {
        EXPECT_EQ(w->cmbBank->count(), 2);
        selectBank(w->cmbBank, QStringLiteral("BJS"));
        w->btnOK->click();
    });
    EXPECT_TRUE(RunAdminWindow(QStringLiteral("BankExchange"), nullptr).bankChanged);
    EXPECT_EQ(Settings::CurrentProfile(), QStringLiteral("BJS"));

    // The bank already in use chosen again still counts as a switch.
    ModalScript again;
    // BJS is now in use and stays selected, so OK alone re-picks it.
    again.on<TfrmBankExchange>(QStringLiteral("frmBankExchange"), [](TfrmBankExchange *w) { w->btnOK->click(); });
    EXPECT_TRUE(RunAdminWindow(QStringLiteral("BankExchange"), nullptr).bankChanged);
    EXPECT_EQ(Settings::CurrentProfile(), QStringLiteral("BJS"));
}

// ---- 仿真行参数设置 ----------------------------------------------------------

TEST(BankParamSetWindow, NewBankCopiesEveryRowAndTheBankInUseCannotBeDeleted)
{
    TestRuntime runtime;
    // This extra SHA row has paramtype b. The grid does not list it, but shaRows counts it, so the
    // copy below must include it.
    ExecSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue,paramtype) values ('SHA','计数','5','b')"));
    const int shaRows = values(QStringLiteral("select count(*) from paraminfo where paramid='SHA'")).value(0).toInt();

    TfrmBankParamSet window;
    window.show();
    EXPECT_EQ(window.cmbBank->currentText(), QStringLiteral("SHA"));
    const int shown = window.grdParams->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(gridColumn(window.grdParams, 1).contains(QStringLiteral("计数")));

    // 删除行 on the bank in use: refused, nothing asked.
    window.btnDelete->click();
    // Deleting the bank in use is refused with a message and no question.
    EXPECT_EQ(runtime.interaction().shown(), QStringList{QStringLiteral("当前仿真行不能删除！")});
    EXPECT_TRUE(runtime.interaction().asked().isEmpty());

    ModalScript tester;
    tester.on<TfrmBankAdd>(QStringLiteral("frmBankAdd"), [&](TfrmBankAdd *d) {
        EXPECT_EQ(d->cmbBank->currentText(), QStringLiteral("SHA"));
        // All three clicks happen in one step. The first two each add a refusal message, and the
        // third adds bank NKG and closes the dialog.
        d->btnOK->click(); // no code typed
        d->edtParamID->setText(QStringLiteral("SHA"));
        d->btnOK->click(); // a bank that exists
        EXPECT_TRUE(d->isVisible());
        d->edtParamID->setText(QStringLiteral("NKG"));
        d->btnOK->click();
    });
    window.btnAdd->click();
    EXPECT_TRUE(tester.finished());
    // mid(1) skips the delete refusal recorded earlier.
    EXPECT_EQ(runtime.interaction().shown().mid(1),
              (QStringList{QStringLiteral("新增仿真行不能为空！"), QStringLiteral("仿真行已存在！")}));
    // The new bank gets as many rows as SHA, including the hidden type-b row.
    EXPECT_EQ(values(QStringLiteral("select count(*) from paraminfo where paramid='NKG'")).value(0).toInt(), shaRows);
    EXPECT_EQ(values(QStringLiteral("select count(*) from paraminfo where paramid='NKG' and paramtype='b'")),
              QStringList{QStringLiteral("1")});
    // The list is filled again with the bank in use selected.
    EXPECT_EQ(window.cmbBank->count(), 2);
    // After adding, the list is rebuilt with SHA and NKG, and SHA is reselected.
    EXPECT_EQ(window.cmbBank->currentText(), QStringLiteral("SHA"));

    // Another bank: asked first; No keeps it, Yes deletes it.
    selectBank(window.cmbBank, QStringLiteral("NKG"));
    EXPECT_EQ(gridColumn(window.grdParams, 0).value(0), QStringLiteral("NKG"));
    // Queues the answers to the next two questions: No for the first delete, Yes for the second.
    runtime.interaction().answerNext({false, true});
    window.btnDelete->click();
    EXPECT_EQ(values(QStringLiteral("select count(*) from paraminfo where paramid='NKG'")).value(0).toInt(), shaRows);
    window.btnDelete->click();
    EXPECT_EQ(runtime.interaction().asked(),
              (QStringList{QStringLiteral("确实要删除该仿真行吗？"), QStringLiteral("确实要删除该仿真行吗？")}));
    EXPECT_EQ(values(QStringLiteral("select count(*) from paraminfo where paramid='NKG'")),
              QStringList{QStringLiteral("0")});
    // Deleting NKG shrinks the list back to one bank and shows SHA's rows again. Work on other
    // banks leaves Changed false.
    EXPECT_EQ(window.cmbBank->count(), 1);
    EXPECT_EQ(window.grdParams->rowCount(), shown);
    EXPECT_FALSE(window.Changed());
}

TEST(BankParamSetWindow, ChangingAParameterOfTheBankInUseReportsParamsChanged)
{
    TestRuntime runtime;
    // A type-a SHA row, listed once chk1 is ticked. The BJS row gives that bank one parameter to
    // edit.
    ExecSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue,paramtype) values ('SHA','可选','1','a')"));
    ExecSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue) values ('BJS','货币符号','CNY')"));

    ModalScript tester;
    // Set by the first SHA step and checked after the edit, to prove the grid returns to the same
    // row.
    int row = -1;
    tester.on<TfrmBankParamSet>(QStringLiteral("frmBankParamSet"), [&](TfrmBankParamSet *w) {
        // A parameter of another bank: the message windows stay open.
        selectBank(w->cmbBank, QStringLiteral("BJS"));
        EXPECT_EQ(w->grdParams->rowCount(), 1);
        // With BJS selected its single row is the one edited.
        w->btnUpdate->click();
    });
    tester.on<TfrmBankParamAdd>(QStringLiteral("frmBankParamAdd"), [](TfrmBankParamAdd *d) {
        // In edit mode the id and name are locked; only the value and description can change.
        EXPECT_FALSE(d->edtParamID->isEnabled());
        EXPECT_FALSE(d->edtParamName->isEnabled());
        d->edtParamValue->setText(QStringLiteral("USD"));
        d->btnOK->click();
    });
    tester.on<TfrmBankParamSet>(QStringLiteral("frmBankParamSet"), [&](TfrmBankParamSet *w) {
        selectBank(w->cmbBank, QStringLiteral("SHA"));
        w->chk1->click();
        EXPECT_TRUE(gridColumn(w->grdParams, 1).contains(QStringLiteral("可选")));
        // indexOf returns a qsizetype, hence the cast. SHA's default data must contain this row
        // for the double-click below to hit it.
        row = static_cast<int>(gridColumn(w->grdParams, 1).indexOf(QStringLiteral("货币符号")));
        w->grdParams->selectRow(row);
        emit w->grdParams->cellDoubleClicked(row, 1);
    });
    tester.on<TfrmBankParamAdd>(QStringLiteral("frmBankParamAdd"), [&](TfrmBankParamAdd *d) {
        EXPECT_EQ(d->edtParamName->text(), QStringLiteral("货币符号"));
        // A value of only spaces is refused, so the check trims the value.
        d->edtParamValue->setText(QStringLiteral("  "));
        d->btnOK->click();
        EXPECT_EQ(runtime.interaction().shown(), QStringList{QStringLiteral("参数值不能为空！")});
        d->edtParamValue->setText(QStringLiteral("RMB"));
        d->edtParamDesc->setText(QStringLiteral("人民币"));
        d->btnOK->click();
    });
    tester.on<TfrmBankParamSet>(QStringLiteral("frmBankParamSet"), [&](TfrmBankParamSet *w) {
        // Back on the same row, showing the new value.
        EXPECT_EQ(w->grdParams->currentRow(), row);
        EXPECT_EQ(w->grdParams->item(row, 2)->text(), QStringLiteral("RMB"));
        w->btnClose->click();
    });
    const TAdminFollowUp followUp = RunAdminWindow(QStringLiteral("BankParamSet"), nullptr);
    EXPECT_TRUE(tester.finished());
    // The flag is set because a parameter of the bank in use changed. The earlier BJS edit alone
    // would not set it, as the last part of this test shows.
    EXPECT_TRUE(followUp.paramsChanged);
    // ifnull turns BJS's missing description into an empty string, so each row concatenates
    // cleanly.
    EXPECT_EQ(values(QStringLiteral("select paramid||paramvalue||ifnull(paramdesc,'') from paraminfo "
                                    "where paramname='货币符号' order by paramid")),
              (QStringList{QStringLiteral("BJSUSD"), QStringLiteral("SHARMB人民币")}));

    // Changing only another bank's parameter reports nothing.
    ModalScript other;
    other.on<TfrmBankParamSet>(QStringLiteral("frmBankParamSet"), [](TfrmBankParamSet *w) {
        selectBank(w->cmbBank, QStringLiteral("BJS"));
        w->btnUpdate->click();
    });
    // OK with nothing edited, on another bank, saves that row as it is.
    other.on<TfrmBankParamAdd>(QStringLiteral("frmBankParamAdd"), [](TfrmBankParamAdd *d) { d->btnOK->click(); });
    other.on<TfrmBankParamSet>(QStringLiteral("frmBankParamSet"), [](TfrmBankParamSet *w) { w->btnClose->click(); });
    EXPECT_FALSE(RunAdminWindow(QStringLiteral("BankParamSet"), nullptr).paramsChanged);
    EXPECT_TRUE(other.finished());
}

// ---- 系统参数设置 ------------------------------------------------------------

TEST(SysParamWindow, SavingTheRule)
{
    TestRuntime runtime;
    // An unrecognised stored rule makes the window show rbSerial. Choosing rbTime saves the rule
    // as "1".
    Settings::SetSequenceRule(QStringLiteral("x"));
    ModalScript tester;
    tester.on<TfrmSysParam>(QStringLiteral("frmSysParam"), [](TfrmSysParam *w) {
        EXPECT_TRUE(w->rbSerial->isChecked());
        w->rbTime->click();
        w->btnSave->click();
        w->btnClose->click();
    });
    // Its follow-up is not checked; the saved rule is checked below.
    RunAdminWindow(QStringLiteral("SysParamSet"), nullptr);
    EXPECT_TRUE(tester.finished());
    EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).text, QStringLiteral("保存成功！"));
    EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).kind, TMessageKind::Information);
    // Both the Settings value and the SysParam table hold the new rule.
    EXPECT_EQ(Settings::SequenceRule(), QStringLiteral("1"));
    EXPECT_EQ(GetSysParam(kSequenceRuleName), QStringLiteral("1"));

    // A database error reaches the tester as its own message.
    runtime.interaction().clear();
    // Dropping the table makes the next save fail inside the database.
    ExecSql(QStringLiteral("drop table SysParam"));
    TfrmSysParam window;
    window.show();
    // The window still shows the saved choice even though the table is gone.
    EXPECT_TRUE(window.rbTime->isChecked());
    window.btnSave->click();
    // The failure is reported once, as an Error, with text naming the table.
    ASSERT_EQ(runtime.interaction().shownWithKinds().size(), 1);
    EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).kind, TMessageKind::Error);
    EXPECT_TRUE(runtime.interaction().shown().value(0).contains(QStringLiteral("SysParam"), Qt::CaseInsensitive))
        << runtime.interaction().shown().value(0).toStdString();
}

// ---- 工作日切换 --------------------------------------------------------------

TEST(WorkDateChangeWindow, OkWritesTheDatesCancelWritesNothing)
{
    TestRuntime runtime;
    // BJS gets a 大额工作日 row. LoadParams refreshes the cached parameters the window reads.
    ExecSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue) values ('BJS','大额工作日','20200101')"));
    LoadParams();
    // Lists every date row by bank and then by paramorder, so one comparison covers all banks.
    const QString datesSql = QStringLiteral("select paramid||paramname||'='||paramvalue from paraminfo "
                                            "where paramname like '%工作日' order by paramid,paramorder");
    const QStringList before = values(datesSql);

    ModalScript cancel;
    cancel.on<TfrmWorkDateChange>(QStringLiteral("frmWorkDateChange"), [](TfrmWorkDateChange *w) {
        w->dtpHvps->setDate(QDate(2030, 1, 1));
        w->btnCancel->click();
    });
    EXPECT_FALSE(RunAdminWindow(QStringLiteral("WorkDateChange"), nullptr).workDateChanged);
    EXPECT_EQ(values(datesSql), before);

    ModalScript tester;
    tester.on<TfrmWorkDateChange>(QStringLiteral("frmWorkDateChange"), [](TfrmWorkDateChange *w) {
        EXPECT_TRUE(w->rbPickedDate->isChecked());
        EXPECT_TRUE(w->dtpCurrent->isEnabled());
        EXPECT_TRUE(w->CheckBox1->isChecked());
        // The stored date 2013-01-01 is shown in yyyy-MM-dd form, with the picked-date option and
        // CheckBox1 selected.
        EXPECT_EQ(w->dtpCurrent->date(), QDate(2013, 1, 1));
        EXPECT_EQ(w->dtpCurrent->text(), QStringLiteral("2013-01-01"));
        // 2024-02-29 is a leap day and is stored as 20240229.
        w->dtpCurrent->setDate(QDate(2024, 2, 29));
        w->dtpHvps->setDate(QDate(2024, 3, 1));
        w->dtpBeps->setDate(QDate(2024, 3, 2));
        w->btnOK->click();
    });
    EXPECT_TRUE(RunAdminWindow(QStringLiteral("WorkDateChange"), nullptr).workDateChanged);
    // With CheckBox1 ticked only SHA's rows change, and BJS keeps 20200101.
    EXPECT_EQ(values(datesSql),
              (QStringList{QStringLiteral("BJS大额工作日=20200101"), QStringLiteral("SHA当前工作日=20240229"),
                           QStringLiteral("SHA大额工作日=20240301"), QStringLiteral("SHA小额工作日=20240302")}));

    // 系统当前日期 for every bank (the main window reloads the cache after OK).
    LoadParams();
    ModalScript everyBank;
    everyBank.on<TfrmWorkDateChange>(QStringLiteral("frmWorkDateChange"), [](TfrmWorkDateChange *w) {
        w->rbSystemDate->click();
        EXPECT_FALSE(w->dtpCurrent->isEnabled());
        // Unticking CheckBox1 makes the 大额工作日 value go to BJS as well.
        w->CheckBox1->click();
        w->btnOK->click();
    });
    EXPECT_TRUE(RunAdminWindow(QStringLiteral("WorkDateChange"), nullptr).workDateChanged);
    // The system-date option stores an empty 当前工作日, and the other dates keep the values loaded.
    EXPECT_EQ(values(datesSql),
              (QStringList{QStringLiteral("BJS大额工作日=20240301"), QStringLiteral("SHA当前工作日="),
                           QStringLiteral("SHA大额工作日=20240301"), QStringLiteral("SHA小额工作日=20240302")}));
    EXPECT_TRUE(runtime.interaction().shown().isEmpty());

    // Opened again: the stored date is empty, so 系统当前日期 is selected.
    LoadParams();
    TfrmWorkDateChange window;
    window.show();
    EXPECT_TRUE(window.rbSystemDate->isChecked());
    EXPECT_FALSE(window.dtpCurrent->isEnabled());
}

TEST(WorkDateChangeWindow, AMalformedCachedDateIsReportedAndShownAsToday)
{
    TestRuntime runtime;
    // Freezing the clock fixes what the window treats as today.
    TestRuntime::freezeClock(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    // A dashed date is not in the stored yyyyMMdd form.
    ExecSql(QStringLiteral("update paraminfo set paramvalue='2013-01-05' where paramname='小额工作日'"));
    LoadParams();
    TfrmWorkDateChange window;
    window.show();
    // Lets any report posted after show be delivered before the messages are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.dtpBeps->date(), QDate(2026, 5, 4));
    // The malformed value is replaced by today and reported once as an Error. The valid 大额工作日
    // keeps its stored date.
    EXPECT_EQ(window.dtpHvps->date(), QDate(2013, 1, 1));
    ASSERT_EQ(runtime.interaction().shownWithKinds().size(), 1);
    EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).kind, TMessageKind::Error);
    EXPECT_TRUE(runtime.interaction().shown().value(0).startsWith(QStringLiteral("小额工作日“2013-01-05”")));
}

TEST(WorkDateChangeWindow, ADatabaseErrorKeepsTheWindowOpen)
{
    TestRuntime runtime;
    LoadParams();
    TfrmWorkDateChange window;
    window.show();
    // The table is dropped after the window has read its values, so only the write on OK fails.
    ExecSql(QStringLiteral("drop table paraminfo"));
    window.btnOK->click();
    EXPECT_TRUE(window.isVisible());
    // The dialog is not accepted: it stays open with result 0 and shows one Error.
    EXPECT_EQ(window.result(), 0);
    ASSERT_EQ(runtime.interaction().shownWithKinds().size(), 1);
    EXPECT_EQ(runtime.interaction().shownWithKinds().value(0).kind, TMessageKind::Error);
}

// ---- the first start -------------------------------------------------------

TEST(ConfigIniWindow, AtTheFirstStartWhatIsSavedIsUsedInTheSameStart)
{
    // The runtime's own database file is the one the tester picks in the window.
    TestRuntime runtime; // its database file is the one the tester picks
    const QString picked = runtime.databasePath();
    // The connection is closed so that Start must open whatever database the config names.
    TDM::Close();
    // configini=0 makes Start show the config window, and missing.db is the database the tester
    // replaces.
    runtime.writeConfig(QStringLiteral("configini=0\r\nagentmode=1\r\ndatabase=missing.db\r\n"));

    ModalScript tester;
    tester.on<TfrmConfigIni>(QStringLiteral("frmConfigIni"), [&](TfrmConfigIni *w) {
        w->btnUpdate->click();
        w->edtDatabase->setText(picked);
        w->rbClient->click();
        w->btnSave->click();
    });
    TRuntime::TStartOptions options;
    bool saved = false;
    // Start calls this callback, and saved records whether the window saved.
    options.showConfigWindow = [&saved] { saved = RunConfigWindow(nullptr); };
    // A successful Start followed by agent mode 0 and the picked database path shows that Start
    // used the saved settings.
    ASSERT_TRUE(runtime.runtime().Start(options)) << runtime.runtime().Failure().toStdString();
    EXPECT_TRUE(tester.finished());
    EXPECT_TRUE(saved);
    EXPECT_EQ(Settings::AgentMode(), 0);
    EXPECT_EQ(QFileInfo(TDM::DatabasePath()), QFileInfo(picked));
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("configini")), QStringLiteral("1"));
}

// The receipt settings window as a tester uses it: opened from "业务设置",
// every setting of businessset.ini shown in its control, changes written by
// "确认" (and only by it), and the "故障规则" tab editing the fault rules:
// added, edited and deleted rows, the seed, clear messages for wrong rows,
// and the next receipt following what was saved.

#include "ModalScript.h"
#include "TestRuntime.h"

#include "base/uBusinessSet.h"
#include "base/uFaultRules.h"
#include "base/uGbk.h"
#include "data/uParams.h"
#include "gui/uAdminWindows.h"
#include "gui/uFrmBusiSet.h"
#include "gui/uMain.h"
#include "transport/uFaultInjector.h"
#include "workbench/uMenuTable.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class ReceiptSettingsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test begins from this config text, written through the runtime before the settings
        // file it points the window at.
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        // The seed file: 127PrcCd has spaces the window must trim, 123PrcSts=9 is an index the
        // window can't show yet must save unchanged, and [FAULTS] holds one good rule, slow, and
        // one, broken, whose rate "lots" is reported as a problem. The [other] section must
        // survive every save.
        writeSettings("[business]\r\n121return=1\r\n121PrcSts=2\r\n127PrcCd=  C127  \r\n123PrcSts=9\r\n"
                      "990return=1\r\n990PrcCd=C000\r\n412PrcCd=X412\r\n"
                      "[FAULTS]\r\nseed=5\r\nslow=121,900,100,delay:500\r\nbroken=121,900,lots,drop\r\n"
                      "[other]\r\nkeep=1\r\n");
    }

    // Replaces the whole file at TBusinessSet::FilePath(). ASSERT_TRUE only returns from this
    // helper, so a caller carries on after a failed open.
    void writeSettings(const QByteArray &text) const
    {
        QFile file(TBusinessSet::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Reads the file back by name, so a test can compare the whole text before and after a window
    // action.
    QString settingsText() const { return runtime.readText(QStringLiteral("businessset.ini")); }

    // item() gives null for a cell that was never filled, so this is only called on rows the
    // window loaded or created through btnAddFault.
    static void setCell(QTableWidget *grid, int row, int column, const QString &text)
    {
        grid->item(row, column)->setText(text);
    }

    TestRuntime runtime;
};

} // namespace

// A child window is opened first so the end of the test can check that the settings window leaves
// it open. The modal window is then driven by the ModalScript handler, and afterwards the saved
// keys, the reloaded rules and the injector's next decision are all checked.
TEST_F(ReceiptSettingsWindow, OpensFromItsMenuEntryShowsTheFileAndWritesEveryKeyOnConfirm)
{
    LoadParams();
    TfrmMain main;
    main.OpenChildWindow(QStringLiteral("Beps121"));
    ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);

    // The handler runs when the window named frmBusinessSet appears, so it is registered before
    // the menu trigger that opens it. tester.finished() afterwards confirms that it ran.
    ModalScript tester;
    tester.on<TfrmBusinessSet>(QStringLiteral("frmBusinessSet"), [&](TfrmBusinessSet *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("回执场景设置"));
        // The tabs, the fault tab last.
        QStringList tabs;
        for (int i = 0; i < w->pgcSettings->count(); ++i)
            tabs << w->pgcSettings->tabText(i);
        EXPECT_EQ(tabs.first(), QStringLiteral("大额场景设置"));
        // Five tabs share one title, so their count is checked, not their places.
        EXPECT_EQ(tabs.count(QStringLiteral("小额场景设置")), 5);
        EXPECT_EQ(tabs.last(), QStringLiteral("故障规则"));

        // What the file says, in the controls named after the keys.
        EXPECT_TRUE(w->findChild<QGroupBox *>(QStringLiteral("rg121return")) != nullptr);
        EXPECT_TRUE(w->findChild<QGroupBox *>(QStringLiteral("rg127Return")) != nullptr);
        EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("ed723PrcCd")) == nullptr); // 723 has no code
        // 121return=1 shows as the on switch, and 604, which has no key in the file, shows as off.
        EXPECT_TRUE(w->SwitchOn(QStringLiteral("121"))->isChecked());
        EXPECT_TRUE(w->SwitchOff(QStringLiteral("604"))->isChecked());
        // 121PrcSts=2 selects this entry of the 121 status list.
        EXPECT_EQ(w->StatusCombo(QStringLiteral("121"))->currentText(), QStringLiteral("PR09:已拒绝"));
        EXPECT_EQ(w->StatusCombo(QStringLiteral("123"))->currentIndex(), -1); // index outside its list
        EXPECT_EQ(w->CodeEdit(QStringLiteral("127"))->text(), QStringLiteral("C127"));
        EXPECT_EQ(w->CodeEdit(QStringLiteral("990"))->text(), QStringLiteral("C000"));
        // The 412 code edit is hidden but still holds the file's value, and the check after saving
        // shows it is written back.
        EXPECT_FALSE(w->CodeEdit(QStringLiteral("412"))->isVisibleTo(w));
        EXPECT_EQ(w->CodeEdit(QStringLiteral("412"))->text(), QStringLiteral("X412"));
        // The file has no separator key. The check after saving confirms that the separator choice
        // never reaches the file.
        EXPECT_EQ(w->cmbLineSeparator->currentText(), QStringLiteral("\\r\\n"));
        // The rules as written, the one the receipts skip included and pointed out.
        ASSERT_EQ(w->sgrdFaults->rowCount(), 2);
        EXPECT_EQ(w->sgrdFaults->item(0, 4)->text(), QStringLiteral("delay:500"));
        EXPECT_EQ(w->sgrdFaults->item(1, 3)->text(), QStringLiteral("lots"));
        EXPECT_EQ(w->edtFaultSeed->text(), QStringLiteral("5"));
        EXPECT_FALSE(w->lblFaultProblems->isHidden());
        // The label numbers rows from 1, so broken, at index 1, is reported as row 2.
        EXPECT_TRUE(w->lblFaultProblems->text().contains(QStringLiteral("第2行：比例"))) << w->lblFaultProblems->text().toStdString();

        // The tester changes settings, fixes one rule, deletes the other, adds one.
        w->SwitchOn(QStringLiteral("604"))->click();
        w->SwitchOff(QStringLiteral("990"))->click();
        w->StatusCombo(QStringLiteral("121"))->setCurrentIndex(1);
        w->CodeEdit(QStringLiteral("604"))->setText(QStringLiteral("  P604 "));
        w->cmbLineSeparator->setCurrentIndex(2);
        // Moves to the last tab, the fault rules, before the grid is edited.
        w->pgcSettings->setCurrentIndex(w->pgcSettings->count() - 1);
        // With row 1 current, btnDeleteFault removes broken, which leaves slow at row 0 for the
        // edit below.
        w->sgrdFaults->setCurrentCell(1, 0);
        w->btnDeleteFault->click();
        setCell(w->sgrdFaults, 0, 4, QStringLiteral("delay:100-200"));
        // The added row comes with the name rule2 already filled in. It is kept in the saved rule,
        // since only columns 1 to 4 are set.
        w->btnAddFault->click();
        ASSERT_EQ(w->sgrdFaults->rowCount(), 2);
        EXPECT_EQ(w->sgrdFaults->item(1, 0)->text(), QStringLiteral("rule2"));
        setCell(w->sgrdFaults, 1, 1, QStringLiteral("121"));
        setCell(w->sgrdFaults, 1, 2, QStringLiteral("603"));
        // A rate written with a percent sign is accepted and saved as 100.
        setCell(w->sgrdFaults, 1, 3, QStringLiteral("100%"));
        setCell(w->sgrdFaults, 1, 4, QStringLiteral("twice"));
        w->edtFaultSeed->setText(QStringLiteral("77"));
        w->btnOK->click();
    });
    // Opens the window from its menu entry. All the edits and the 确认 click happen inside the
    // handler above.
    main.MenuAction(MenuKeys::kBusinessSet)->trigger();
    EXPECT_TRUE(tester.finished());
    // No message was shown, so every row and the seed passed validation.
    EXPECT_TRUE(runtime.interaction().shown().isEmpty()) << runtime.interaction().shown().join('|').toStdString();

    TBusinessSet saved;
    ASSERT_TRUE(saved.LoadReceiptSettings());
    EXPECT_EQ(saved.Switch(QStringLiteral("604")), 1);
    EXPECT_EQ(saved.Switch(QStringLiteral("990")), 0);
    // Index 1 of the 121 list is saved as this text, replacing the file's index 2.
    EXPECT_EQ(saved.StatusText(QStringLiteral("121")), QStringLiteral("PR11:轧差排队"));
    // The spaces typed around P604 are trimmed on save.
    EXPECT_EQ(saved.ProcessCode(QStringLiteral("604")), QStringLiteral("P604"));
    EXPECT_EQ(saved.ProcessCode(QStringLiteral("412")), QStringLiteral("X412")); // hidden, still written
    EXPECT_EQ(saved.StatusIndex(QStringLiteral("123")), 9);                      // left as it was
    const QString text = settingsText();
    // Every key name must start a line of the file, including keys that were unchanged or hidden.
    for (const QString &key : TBusinessSet::KeyNames())
        EXPECT_TRUE(text.contains(QStringLiteral("\n") + key + QLatin1Char('='))) << key.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("无"))) << "the line separator is never written";
    // The unrelated section and its line ending survive the rewrite.
    EXPECT_TRUE(text.contains(QStringLiteral("[other]\r\nkeep=1")));

    QStringList errors;
    // Loading with an error list proves that the saved [FAULTS] section parses without complaint.
    const TFaultRules rules = FaultRules::Load(&errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(rules.seed.value_or(0), 77u);
    ASSERT_EQ(rules.rules.size(), 2);
    // Saved rules keep the grid order, and the delay range is stored as typed.
    EXPECT_EQ(rules.rules[0].Describe(), QStringLiteral("slow=121,900,100,delay:100-200"));
    EXPECT_EQ(rules.rules[1].Describe(), QStringLiteral("rule2=121,603,100,twice"));
    // The next receipt follows the saved rules.
    const FaultInjector::TDecision next = FaultInjector::Decide(QStringLiteral("121"), QStringLiteral("603"));
    ASSERT_TRUE(next.rule.has_value());
    EXPECT_EQ(next.rule->action, TFaultRule::Action::Twice);

    // Nothing follows this window: the message window stays open.
    EXPECT_EQ(main.MdiArea()->subWindowList().size(), 1);
}

// Each case makes a fresh window, fixes broken's rate, adds a third row with one wrong cell and
// presses 确认. Exactly one message naming row 3 and the field must appear, the window must stay
// shown, and the file must be unchanged.
TEST_F(ReceiptSettingsWindow, WrongRulesAreNamedRowByRowAndNothingIsSavedUntilTheyAreRight)
{
    // Taken once; every failing case must leave the file equal to this.
    const QString before = settingsText();
    struct Case
    {
        QStringList cells; // name, received, receipt, rate, action
        QString message;
    };
    // The cases: a name with a space, the name seed, a short received type, a long receipt type, a
    // rate over 100, an unknown action, a reversed delay range and an overlong delay, reject for
    // 121/900, and SLOW, which clashes with slow despite its case.
    const Case cases[] = {
        {{QStringLiteral("a b"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("drop")},
         QStringLiteral("规则名称")},
        {{QStringLiteral("seed"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("drop")},
         QStringLiteral("不能是 seed")},
        {{QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("drop")},
         QStringLiteral("来账类型")},
        {{QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("9000"), QStringLiteral("1"), QStringLiteral("drop")},
         QStringLiteral("回执类型")},
        {{QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("101"), QStringLiteral("drop")},
         QStringLiteral("比例")},
        {{QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("5"), QStringLiteral("explode")},
         QStringLiteral("动作应为")},
        {{QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("5"), QStringLiteral("delay:9-3")},
         QStringLiteral("延迟")},
        {{QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("5"),
          QStringLiteral("delay:700000")},
         QStringLiteral("延迟")},
        {{QStringLiteral("x"), QStringLiteral("121"), QStringLiteral("900"), QStringLiteral("5"), QStringLiteral("reject")},
         QStringLiteral("reject")},
        {{QStringLiteral("SLOW"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("5"), QStringLiteral("drop")},
         QStringLiteral("重复")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Clearing the recorded messages lets the size check count only this case's message.
        runtime.interaction().clear();
        TfrmBusinessSet w;
        w.show();
        // Row 1 holds the good rule "slow"; row 2 the broken one is put right.
        setCell(w.sgrdFaults, 1, 3, QStringLiteral("50"));
        w.btnAddFault->click();
        for (int column = 0; column < 5; ++column)
            setCell(w.sgrdFaults, 2, column, c.cells[column]);
        w.btnOK->click();
        const QStringList shown = runtime.interaction().shown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(QStringLiteral("第3行：") + QString()) && shown.first().contains(c.message))
            << shown.first().toStdString();
        EXPECT_TRUE(w.isVisible()) << "the window stays open for the fix";
        EXPECT_EQ(settingsText(), before);
    }

    // A bad seed too; an empty row is no rule.
    runtime.interaction().clear();
    // The same window is kept through the seed error, then fixed and confirmed.
    TfrmBusinessSet w;
    w.show();
    setCell(w.sgrdFaults, 1, 3, QStringLiteral("50"));
    // A negative seed is refused with the seed message.
    w.edtFaultSeed->setText(QStringLiteral("-1"));
    w.btnOK->click();
    ASSERT_EQ(runtime.interaction().shown().size(), 1);
    EXPECT_TRUE(runtime.interaction().shown().first().contains(QStringLiteral("随机种子")));
    // An empty seed is allowed and means no seed is saved.
    w.edtFaultSeed->clear();
    w.btnAddFault->click();
    // A row left blank in every cell is skipped rather than reported. No second message appears
    // and the dialog is accepted with two rules.
    for (int column = 0; column < 5; ++column)
        setCell(w.sgrdFaults, 2, column, QString());
    w.btnOK->click();
    EXPECT_EQ(runtime.interaction().shown().size(), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const TFaultRules rules = FaultRules::Load();
    EXPECT_FALSE(rules.seed.has_value());
    ASSERT_EQ(rules.rules.size(), 2);
    // The rate of 50 set on broken is what gets saved.
    EXPECT_EQ(rules.rules[1].Describe(), QStringLiteral("broken=121,900,50,drop"));
}

TEST_F(ReceiptSettingsWindow, CloseWritesNothingAndAMissingFileEndsTheProgram)
{
    const QString before = settingsText();
    ModalScript tester;
    tester.on<TfrmBusinessSet>(QStringLiteral("frmBusinessSet"), [](TfrmBusinessSet *w) {
        w->SwitchOn(QStringLiteral("604"))->click();
        w->btnAddFault->click();
        w->btnClose->click();
    });
    // Opens the same window by its menu key with a null second argument. The handler edits a
    // switch and the grid, then closes.
    RunAdminWindow(MenuKeys::kBusinessSet, nullptr);
    EXPECT_TRUE(tester.finished());
    // Closing discards the switch change and the added row.
    EXPECT_EQ(settingsText(), before);

    // A file holding only the section header: every receipt off, first
    // status of every list, no code, no rules.
    writeSettings("[business]\r\n");
    {
        // The braces end this window before the missing-file case creates another.
        TfrmBusinessSet w;
        w.show();
        EXPECT_TRUE(w.SwitchOff(QStringLiteral("121"))->isChecked());
        EXPECT_EQ(w.StatusCombo(QStringLiteral("604"))->currentIndex(), 0);
        EXPECT_TRUE(w.CodeEdit(QStringLiteral("990"))->text().isEmpty());
        EXPECT_EQ(w.sgrdFaults->rowCount(), 0);
        EXPECT_TRUE(w.lblFaultProblems->isHidden());
    }

    // With the file gone, the next window cannot load its settings.
    QFile::remove(TBusinessSet::FilePath());
    runtime.interaction().clear();
    TfrmBusinessSet w;
    w.show();
    // The window reports that the program must end, and exactly one message about the missing file
    // is shown.
    EXPECT_TRUE(w.MustEndProgram());
    ASSERT_EQ(runtime.interaction().shown().size(), 1);
    EXPECT_TRUE(runtime.interaction().shown().first().startsWith(QStringLiteral("未找到配置文件")));
}

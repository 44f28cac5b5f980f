/*
 * Covers the main frame's status bar texts and window title after parameters are loaded, and
 * checks that TGuiInteraction::Ask called on a worker thread shows its box on the GUI thread and
 * returns the answer given there.
 */
#include "TestRuntime.h"

#include "data/uParams.h"
#include "gui/uGuiInteraction.h"
#include "gui/uMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(MainWindow, StatusBarShowsTheBankAndItsWorkDates)
{
    TestRuntime runtime;
    LoadParams();
    TfrmMain window;
    window.RefreshStatusBar();
    QStringList texts;
    for (QLabel *label : window.statusBar()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("仿真行：SHA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("当前工作日：2013-01-01")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quellmar"));
}

TEST(GuiInteraction, AQuestionFromAnotherThreadIsAnsweredOnTheGuiThread)
{
    TGuiInteraction interaction;
    // The tester answers 是 to the box as soon as it shows.
    std::atomic<bool> shownOnGuiThread{false};
    QTimer tester;
    QObject::connect(&tester, &QTimer::timeout, [&] {
        // Polls every 10 ms for an active modal message box, records whether it belongs to the GUI
        // thread and answers Yes.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownOnGuiThread = box->thread() == qApp->thread();
        box->button(QMessageBox::Yes)->click();
    });
    tester.start(10);

    std::atomic<bool> done{false};
    std::atomic<bool> answer{false};
    std::thread worker([&] {
        answer = interaction.Ask(QStringLiteral("确定删除吗？"));
        done = true;
    });
    const QDeadlineTimer deadline(5000);
    // The main thread pumps events for up to 5000 ms so the box can appear and be answered; join
    // follows either way.
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(shownOnGuiThread);
    EXPECT_TRUE(answer);
}

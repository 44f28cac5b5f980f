/*
 * Builds the main frame: a multiple-document area painted with a gradient and two captions, a menu
 * bar generated from MenuTable(), and four status panels. Every menu action passes its key to
 * ChooseMenuEntry. That method runs an administration window, opens the modal users dialog, a
 * console or a separate top-level window, closes the frame, or falls through to OpenChildWindow.
 * OpenChildWindow reuses a subwindow found by its inner widget's object name before creating one
 * through CreateKeyedWindow. After an administration window, ApplyAdminFollowUp reloads
 * parameters, closes the child windows and refreshes the panels that RefreshStatusBar fills from
 * StatusBarPanels().
 */
#include "gui/uMain.h"

#include "base/uConfigIni.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "data/uParams.h"
#include "gui/uChildWindows.h"
#include "gui/uLogin.h"
#include "gui/uUser.h"
#include "workbench/uMenuTable.h"
#include "workbench/uMessageMembers.h"
#include "workbench/uStatusText.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>

namespace {

// The frame's client area: a painted background behind the child windows.
class TMdiBackground : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Drawing goes on viewport(), the widget a QMdiArea actually shows, not on the area
        // itself.
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        QLinearGradient gradient(area.topLeft(), area.bottomRight());
        gradient.setColorAt(0, QColor(24, 58, 104));
        gradient.setColorAt(1, QColor(118, 158, 198));
        painter.fillRect(area, gradient);

        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(255, 255, 255, 150));
        QFont title = font();
        title.setPointSize(36);
        title.setBold(true);
        painter.setFont(title);
        // Both captions sit at the bottom right: the title's box is inset 40 px from the right and
        // 70 px from the bottom, the subtitle's 44 and 40, so the subtitle lies below the title.
        const QRect textArea = area.adjusted(0, 0, -40, -70);
        painter.drawText(textArea, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Quellmar"));
        QFont subtitle = font();
        subtitle.setPointSize(14);
        painter.setFont(subtitle);
        painter.drawText(area.adjusted(0, 0, -44, -40), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("第二代支付系统中心端仿真"));
    }
};

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new TMdiBackground(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quellmar"));
    setCentralWidget(m_mdiArea);
    buildMenus();
    // Four fixed 200 px labels, named StatusPanel1 to StatusPanel4, are kept in m_panels in that
    // order for RefreshStatusBar.
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFixedWidth(200);
        panel->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(panel);
        m_panels.append(panel);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
}

void TfrmMain::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu *> menus; // by path joined with "/"
    for (const TMenuEntry &entry : MenuTable()) {
        QMenu *menu = nullptr;
        QString joined;
        for (const QString &caption : entry.path) {
            QMenu *parentMenu = menu;
            // Each caption is appended with the 0x1f control character before it, so path
            // {"A","B"} gives the keys "\x1fA" then "\x1fA\x1fB". Entries sharing a leading path
            // reuse the same menus; a first-level menu goes on the menu bar, deeper ones inside
            // their parent.
            joined += QLatin1Char('\x1f') + caption;
            menu = menus.value(joined);
            if (!menu) {
                menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
                menus.insert(joined, menu);
            }
        }
        if (entry.separatorBefore)
            menu->addSeparator();
        // The action lands in the deepest menu of the path, after a separator when the entry asks
        // for one; its object name "act" + key is what MenuAction searches for.
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(QStringLiteral("act") + entry.key);
        const QString key = entry.key;
        // The key is captured by value, so each action keeps its own copy after the loop moves on.
        connect(action, &QAction::triggered, this, [this, key] { ChooseMenuEntry(key); });
    }
}

QAction *TfrmMain::MenuAction(const QString &key) const
{
    // findChild searches recursively, so actions inside nested submenus are found; with two
    // entries of one key the first found wins.
    return menuBar()->findChild<QAction *>(QStringLiteral("act") + key);
}

void TfrmMain::RefreshStatusBar()
{
    const QStringList texts = StatusBarPanels();
    // Panels without a text get an empty string from value(); texts beyond the last panel are
    // ignored.
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels.at(i)->setText(texts.value(i));
}

void TfrmMain::ChooseMenuEntry(const QString &key)
{
    using namespace MenuKeys;
    // Administration keys are tested first, so they win over every later comparison; the result
    // feeds ApplyAdminFollowUp.
    if (IsAdminWindowKey(key)) {
        ApplyAdminFollowUp(RunAdminWindow(key, this));
    } else if (key == kUsers) {
        TfrmUser users(this);
        users.exec();
    } else if (key == kListeningConsole) {
        // The console is parented to the frame and shown without waiting, so this call returns at
        // once.
        auto *console = new TwLogin(this, true);
        console->show();
    } else if (key == kSearch) {
        openTopLevelWindow(key, false);
    } else if (key == kExit) {
        close();
    } else {
        // Any key not matched above goes to OpenChildWindow, which returns null for keys it cannot
        // map to a message window.
        OpenChildWindow(key);
    }
}

void TfrmMain::openTopLevelWindow(const QString &key, bool modal)
{
    QWidget *window = CreateKeyedWindow(key, this);
    if (!window)
        return;
    // A dialog asked to be modal runs its own loop and is deleted here; any other window becomes a
    // separate top-level window that deletes itself on close, application-modal when asked.
    if (auto *dialog = qobject_cast<QDialog *>(window); dialog && modal) {
        dialog->exec();
        delete dialog;
        return;
    }
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

QMdiSubWindow *TfrmMain::FindChildWindow(const QString &key) const
{
    const QString name = WindowObjectName(key);
    // Matches the object name of the widget inside each subwindow, not the subwindow itself; the
    // first in creation order wins.
    for (QMdiSubWindow *child : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (child->widget() && child->widget()->objectName() == name)
            return child;
    return nullptr;
}

QWidget *TfrmMain::OpenChildWindow(const QString &key)
{
    if (QMdiSubWindow *child = FindChildWindow(key)) {
        // A minimised child returns maximised; otherwise show() makes it visible again before it
        // is activated and raised.
        if (child->isMinimized())
            child->showMaximized();
        else
            child->show();
        m_mdiArea->setActiveSubWindow(child);
        child->raise();
        return child->widget();
    }
    // Keys that are neither message menu keys nor known message members give null without creating
    // anything.
    if (!IsMessageMenuKey(key) && !FindMessageMember(key))
        return nullptr;
    // Created without a parent, then either reparented as a top-level window of the frame or
    // handed to the MDI area.
    QWidget *window = CreateKeyedWindow(key, nullptr);
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (IsTopLevelWindowKey(key)) {
        // Top-level windows are not subwindows, so FindChildWindow never finds them and each call
        // makes a new one.
        window->setParent(this, Qt::Window);
        window->show();
        return window;
    }
    QMdiSubWindow *child = m_mdiArea->addSubWindow(window);
    // The subwindow is deleted on close as well, along with its delete-on-close inner window.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->showMaximized();
    m_mdiArea->setActiveSubWindow(child);
    return window;
}

void TfrmMain::CloseAllChildWindows()
{
    // subWindowList returns a list built before any close, so windows deleted on close do not
    // disturb the loop; a child that ignores its close event stays open.
    for (QMdiSubWindow *child : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        child->close();
}

void TfrmMain::ApplyAdminFollowUp(const TAdminFollowUp &followUp)
{
    if (!followUp.workDateChanged && !followUp.bankChanged && !followUp.paramsChanged)
        return;
    // Parameters are reloaded before the children close, and no child window is reopened here.
    LoadParams();
    CloseAllChildWindows();
    if (followUp.bankChanged) {
        // The next start uses the bank now in use.
        QString error;
        // On a bank change the current profile is written to the configuration file. If that
        // fails, the error is shown, programMustEnd(1) is emitted and the status bar is left
        // unrefreshed.
        if (!ConfigIni::WriteIniValue(ConfigIni::kSection, QStringLiteral("Profile"), Settings::CurrentProfile(),
                                      &error)) {
            UserInteraction::Show(error);
            emit programMustEnd(1);
            return;
        }
    }
    // A change of parameters alone leaves the status panels as they are.
    if (followUp.workDateChanged || followUp.bankChanged)
        RefreshStatusBar();
}

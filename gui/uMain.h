#pragma once

#include "gui/uAdminWindows.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;

// The main window: a multiple-document frame captioned "Quellmar" whose
// child windows are the message windows, with the menu bar built from the
// menu table and the status bar of the simulated bank and its work dates.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);

    QMdiArea *MdiArea() const { return m_mdiArea; }

    // Rewrites the four status panels from the current bank's parameters.
    void RefreshStatusBar();

    // What choosing the menu entry of the key does (the one handler of every
    // entry).
    void ChooseMenuEntry(const QString &key);
    // The menu action of the key (object name "act" + key); null for none.
    QAction *MenuAction(const QString &key) const;

    // Brings the child window of the key forward (a minimised one comes back
    // maximised) or creates it; a receipt maintenance window ("Ret...") is a
    // new top-level window each time. Gives the window, null for a key the
    // menu tree does not hold.
    QWidget *OpenChildWindow(const QString &key);
    // Asks every child window to close, first to last. Top-level windows
    // stay.
    void CloseAllChildWindows();
    // The open child window named "frm" + key, or null.
    QMdiSubWindow *FindChildWindow(const QString &key) const;

    // What follows an administration window.
    void ApplyAdminFollowUp(const TAdminFollowUp &followUp);

signals:
    // Something the program cannot go on without failed (the configuration
    // file went missing); its message has been shown.
    void programMustEnd(int exitCode);

private:
    void buildMenus();
    void openTopLevelWindow(const QString &key, bool modal);

    QMdiArea *m_mdiArea;
    QList<QLabel *> m_panels;
};

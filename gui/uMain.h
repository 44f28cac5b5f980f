#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;

// The main window: a multiple-document frame captioned "Quellmar" whose
// child windows are the message windows, with the status bar of the
// simulated bank and its work dates.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);

    QMdiArea *MdiArea() const { return m_mdiArea; }

    // Rewrites the four status panels from the current bank's parameters.
    void RefreshStatusBar();

private:
    QMdiArea *m_mdiArea;
    QList<QLabel *> m_panels;
};

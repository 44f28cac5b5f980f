#include "gui/uMain.h"

#include "workbench/uStatusText.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Quellmar"));
    setCentralWidget(m_mdiArea);
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(this);
        panel->setFixedWidth(200);
        statusBar()->addWidget(panel);
        m_panels.append(panel);
    }
}

void TfrmMain::RefreshStatusBar()
{
    const QStringList texts = StatusBarPanels();
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels.at(i)->setText(texts.value(i));
}

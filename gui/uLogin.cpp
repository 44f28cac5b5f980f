/*
 * Runs the listening console, plus the single worker thread on which its socket work is queued.
 * RunConsoleWork posts work to a private one-thread pool, and WaitForConsoleWork blocks until that
 * pool is empty. TwLogin builds a client page and a server page, and shows one of them according
 * to Settings::IsServerRole each time it is shown. It updates its counters and port list from
 * queued runtime events. The button and check-box handlers only post work; results come back as
 * messages or events.
 */
#include "gui/uLogin.h"

#include "base/uRuntimeEvents.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "transport/uTransport.h"
#include "workbench/uConnectionTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

// The pool is created on first use and never deleted. One thread with no expiry timeout keeps a
// single thread alive and runs work strictly in submission order.
QThreadPool &consoleWork()
{
    static QThreadPool *pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(1); // one piece of work at a time, in order
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

} // namespace

void RunConsoleWork(std::function<void()> work)
{
    consoleWork().start(std::move(work));
}

// This blocks until both the queued work and the work already running have finished.
void WaitForConsoleWork()
{
    consoleWork().waitForDone();
}

// Qt::Window makes the console a top-level window even when it has a parent.
TwLogin::TwLogin(QWidget *parent, bool loadServers)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("wLogin"));
    setWindowTitle(QStringLiteral("监听连接"));
    // The server table is loaded before the widgets are built, so fillEndpoints at the end reads
    // fresh rows.
    if (loadServers)
        LoadServers();

    m_pages = new QTabWidget(this);
    // The pages are created without a parent; addTab makes the tab widget their parent.
    TabSheet1 = new QWidget;
    edtServerIP = new QLineEdit(TabSheet1);
    edtServerIP->setObjectName(QStringLiteral("edtServerIP"));
    edtServerIP->setReadOnly(true);
    edtServerPort = new QLineEdit(TabSheet1);
    edtServerPort->setObjectName(QStringLiteral("edtServerPort"));
    edtServerPort->setReadOnly(true);
    auto *clientForm = new QFormLayout(TabSheet1);
    clientForm->addRow(QStringLiteral("serverIP："), edtServerIP);
    clientForm->addRow(QStringLiteral("serverPort："), edtServerPort);
    m_pages->addTab(TabSheet1, QStringLiteral("客户端"));

    TabSheet2 = new QWidget;
    m_recLabel = new QLabel(QStringLiteral("接受参与者："), TabSheet2);
    edtRec = new QLineEdit(TabSheet2);
    edtRec->setObjectName(QStringLiteral("edtRec"));
    edtRec->setReadOnly(true);
    cbConnect = new QCheckBox(QStringLiteral("连接接受参与者"), TabSheet2);
    cbConnect->setObjectName(QStringLiteral("cbConnect"));
    cbListen = new QCheckBox(QStringLiteral("监听接受参与者"), TabSheet2);
    cbListen->setObjectName(QStringLiteral("cbListen"));
    lblPorts = new QLabel(TabSheet2);
    lblPorts->setObjectName(QStringLiteral("lblPorts"));
    lblReceived = new QLabel(TabSheet2);
    lblReceived->setObjectName(QStringLiteral("lblReceived"));
    lblReceiptsSent = new QLabel(TabSheet2);
    lblReceiptsSent->setObjectName(QStringLiteral("lblReceiptsSent"));
    auto *serverLayout = new QVBoxLayout(TabSheet2);
    auto *recRow = new QHBoxLayout;
    recRow->addWidget(m_recLabel);
    recRow->addWidget(edtRec);
    serverLayout->addLayout(recRow);
    serverLayout->addWidget(cbConnect);
    serverLayout->addWidget(cbListen);
    serverLayout->addSpacing(8);
    serverLayout->addWidget(lblPorts);
    serverLayout->addWidget(lblReceived);
    serverLayout->addWidget(lblReceiptsSent);
    serverLayout->addStretch();
    m_pages->addTab(TabSheet2, QStringLiteral("服务端"));

    Panel1 = new QWidget(this);
    btnCon = new QPushButton(QStringLiteral("连接"), Panel1);
    btnCon->setObjectName(QStringLiteral("btnCon"));
    btnExit = new QPushButton(QStringLiteral("关闭"), Panel1);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto *buttons = new QHBoxLayout(Panel1);
    buttons->addStretch();
    buttons->addWidget(btnCon);
    buttons->addWidget(btnExit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(Panel1);

    connect(cbConnect, &QCheckBox::clicked, this, &TwLogin::cbConnectClick);
    connect(cbListen, &QCheckBox::clicked, this, &TwLogin::cbListenClick);
    connect(btnCon, &QPushButton::clicked, this, &TwLogin::btnConClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);

    // The events come from the listener, processing and sender threads: they
    // are queued, so the console only counts on its own thread.
    if (TRuntimeEvents *events = RuntimeEvents::Current()) {
        connect(events, &TRuntimeEvents::messageReceived, this, [this] {
            ++m_received;
            updateCounts();
        }, Qt::QueuedConnection);
        connect(events, &TRuntimeEvents::receiptSent, this, [this](const QString &, bool written) {
            // written picks the counter: true counts a sent receipt, false a failed one.
            ++(written ? m_receiptsSent : m_receiptsFailed);
            updateCounts();
        }, Qt::QueuedConnection);
        connect(events, &TRuntimeEvents::listeningChanged, this, [this](const QList<int> &ports) {
            QStringList texts;
            for (int port : ports)
                texts.append(QString::number(port));
            // An empty port list shows 无; otherwise the ports are joined with a full-width comma,
            // for example 8001，8002.
            const QString list = texts.isEmpty() ? QStringLiteral("无") : texts.join(QStringLiteral("，"));
            lblPorts->setText(QStringLiteral("监听端口：") + list);
        }, Qt::QueuedConnection);
    }
    lblPorts->setText(QStringLiteral("监听端口：无"));
    updateCounts();
    fillEndpoints();
    applyRole();
}

void TwLogin::updateCounts()
{
    // The failure part appears only when failures exist: 5 sent and 2 failed shows
    // 已发送回执：5（发送失败：2）, while 5 and 0 shows just 已发送回执：5.
    lblReceived->setText(QStringLiteral("已接收报文：%1").arg(m_received));
    QString sent = QStringLiteral("已发送回执：%1").arg(m_receiptsSent);
    if (m_receiptsFailed > 0)
        sent += QStringLiteral("（发送失败：%1）").arg(m_receiptsFailed);
    lblReceiptsSent->setText(sent);
}

// Only the first server row is used, and with no rows the fields stay empty. The client fields
// show its agent endpoint, and edtRec shows serverIp:serverPort.
void TwLogin::fillEndpoints()
{
    const QList<TServerInfo> rows = ServerRows();
    if (rows.isEmpty())
        return;
    edtServerIP->setText(rows.first().agentIp);
    edtServerPort->setText(QString::number(rows.first().agentPort));
    edtRec->setText(rows.first().serverIp + QLatin1Char(':') + QString::number(rows.first().serverPort));
}

// Each role hides the other role's tab. Server role also hides the button panel, so the connection
// test is client-only. The height is fixed at 268 for server and 200 for client, with a width of
// 360.
void TwLogin::applyRole()
{
    const bool server = Settings::IsServerRole();
    setWindowTitle(server ? QStringLiteral("服务端监听连接") : QStringLiteral("客户端连接"));
    m_pages->setTabVisible(m_pages->indexOf(TabSheet1), !server);
    m_pages->setTabVisible(m_pages->indexOf(TabSheet2), server);
    m_pages->setCurrentWidget(server ? TabSheet2 : TabSheet1);
    m_recLabel->setVisible(!server);
    edtRec->setVisible(!server);
    Panel1->setVisible(!server);
    setFixedSize(360, server ? 268 : 200);
}

// The role is re-applied before every show, so the visible page follows Settings::IsServerRole as
// it stands at that moment.
void TwLogin::showEvent(QShowEvent *event)
{
    applyRole();
    QWidget::showEvent(event);
}

void TwLogin::cbConnectClick(bool checked)
{
    // checked is captured by value because the call runs later on the worker thread, after earlier
    // queued work.
    RunConsoleWork([checked] {
        if (checked)
            ConnectParticipant();
        else
            DisconnectParticipant();
    });
}

void TwLogin::cbListenClick(bool checked)
{
    RunConsoleWork([checked] {
        if (checked)
            StartListening();
        else
            StopListening();
    });
}

// The button stays disabled until the result returns, so a second test cannot be queued meanwhile.
// QPointer lets the result come back safely if the console is destroyed first: the message is
// still shown, the widget is left alone.
void TwLogin::btnConClick()
{
    btnCon->setEnabled(false);
    QPointer<TwLogin> console(this);
    RunConsoleWork([console] {
        const TConnectionTest test = TestAgentConnection();
        // The result is handed back to the GUI thread, and a successful connection closes the
        // console.
        QMetaObject::invokeMethod(qApp, [console, test] {
            UserInteraction::Show(test.message);
            if (!console)
                return;
            console->btnCon->setEnabled(true);
            if (test.connected)
                console->close();
        }, Qt::QueuedConnection);
    });
}

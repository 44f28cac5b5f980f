#include "transport/uServerListenThread.h"

#include "app/uLog.h"
#include "app/uSettings.h"
#include "receipts/uMessReturnOperate.h"
#include "transport/uFrame.h"
#include "transport/uRouting.h"
#include "transport/uServerInfo.h"
#include "transport/uWireText.h"

#include <QCoreApplication>
#include <QWaitCondition>

#include <exception>
#include <vector>

// One text on its way to the main thread. Holds what processing needs, so it
// stays valid whichever side lets go of it last.
struct TListenHandOff
{
    enum class State { Pending, Running, Done };

    QByteArray text;
    std::shared_ptr<TReturnOperate> generator;
    QMutex lock;
    QWaitCondition done;
    State state = State::Pending;
    QString error; // empty when processing succeeded

    // Runs ProcessMessage once, on whichever thread gets here first.
    void run()
    {
        {
            QMutexLocker guard(&lock);
            if (state != State::Pending)
                return;
            state = State::Running;
        }
        QString failure;
        try {
            ProcessMessage(text, *generator);
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
            if (failure.isEmpty())
                failure = QStringLiteral("unknown error");
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        QMutexLocker guard(&lock);
        error = failure;
        state = State::Done;
        done.wakeAll();
    }

    void waitUntilDone()
    {
        QMutexLocker guard(&lock);
        while (state != State::Done)
            done.wait(&lock);
    }
};

TServerListenThread::TServerListenThread(int rowIndex, int port)
    : m_rowIndex(rowIndex)
    , m_port(port)
    , m_generator(std::make_shared<TReturnOperate>())
{
}

TServerListenThread::~TServerListenThread()
{
    RequestStop();
    do
        RunPendingHandOff();
    while (!wait(20));
}

void TServerListenThread::log(const QString &text) const
{
    WriteLog(QString::number(m_rowIndex) + QStringLiteral(" - ") + text + m_lastError);
}

bool TServerListenThread::Prepare()
{
    log(QStringLiteral("初始化Socket..."));
    QString step;
    QString error;
    m_listen = ListenOn(m_port, 15, &step, &error);
    if (!m_listen.valid()) {
        if (step == QStringLiteral("socket"))
            log(QStringLiteral("Socket Error"));
        else if (step == QStringLiteral("bind"))
            log(QStringLiteral("Bind Error: ") + error);
        else
            log(QStringLiteral("Listen Error"));
        return false;
    }
    m_port = LocalPort(m_listen.fd());
    return true;
}

void TServerListenThread::RequestStop()
{
    m_stop.raise();
}

void TServerListenThread::RunPendingHandOff()
{
    std::shared_ptr<TListenHandOff> pending;
    {
        QMutexLocker guard(&m_handOffLock);
        pending = m_pending;
    }
    if (pending)
        pending->run();
}

void TServerListenThread::run()
{
    log(QStringLiteral("开始监听") + QString::number(m_port) + QStringLiteral("..."));
    QString error;
    TSocket connection = AcceptConnection(m_listen.fd(), m_stop, &error);
    while (connection.valid()) {
        serve(connection);
        connection.close();
        if (m_stop.raised())
            break;
        log(QStringLiteral("连接断开,重新接受连接请求..."));
        connection = AcceptConnection(m_listen.fd(), m_stop, &error);
        if (connection.valid())
            log(QStringLiteral("重新连接成功等待接收报文..."));
    }
    // The listening socket closes with the thread object, after the join.
}

// Reads frames from one bank connection until it closes.
void TServerListenThread::serve(TSocket &connection)
{
    TFrameReader reader(TFrameReader::Kind::Listener);
    char buffer[2000];
    for (;;) {
        QString error;
        const qint64 got = ReceiveSome(connection.fd(), buffer, sizeof buffer, &m_stop, &error);
        if (got <= 0) {
            if (reader.midFrame() && !m_stop.raised())
                log(reader.missing() > 0 ? QStringLiteral("报文未接收完整，连接已断开，未收到的字节数：")
                                               + QString::number(reader.missing())
                                         : QStringLiteral("报文长度未接收完整，连接已断开"));
            return;
        }
        try {
            reader.Feed(buffer, got);
            for (;;) {
                const TFrameReader::Event event = reader.Next();
                if (event == TFrameReader::Event::NeedMore)
                    break;
                if (event == TFrameReader::Event::Header) {
                    log(QStringLiteral("监听端口收到报文，报文长度为：") + QString::fromLatin1(reader.header()));
                    if (ParseFrameHeader(reader.header()) < 0)
                        log(QStringLiteral("报文长度不是数字，按0处理"));
                    continue;
                }
                const QByteArray text = reader.takeBody();
                log(QStringLiteral("端口接收的报文内容：") + WireTextForLog(text));
                if (!text.isEmpty() && !m_stop.raised())
                    handOff(text);
            }
        } catch (const std::exception &e) {
            m_lastError = QString::fromLocal8Bit(e.what());
            log(QStringLiteral("接收报文异常"));
        }
    }
}

void TServerListenThread::handOff(const QByteArray &text)
{
    auto job = std::make_shared<TListenHandOff>();
    job->text = text;
    job->generator = m_generator;
    {
        QMutexLocker guard(&m_handOffLock);
        m_pending = job;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [job] { job->run(); }, Qt::QueuedConnection);
    else
        job->run();
    job->waitUntilDone();
    {
        QMutexLocker guard(&m_handOffLock);
        m_pending.reset();
    }
    if (!job->error.isEmpty())
        log(QStringLiteral("报文处理出错") + QStringLiteral("：") + job->error);
}

namespace {

QMutex g_listenersLock;
std::vector<std::unique_ptr<TServerListenThread>> g_listeners;

} // namespace

bool StartListening()
{
    StopListening();
    const QList<TServerInfo> rows = ServerTable::Rows();
    const int count = Settings::IsServerRole() ? int(rows.size()) : qMin(1, int(rows.size()));
    std::vector<std::unique_ptr<TServerListenThread>> started;
    for (int i = 0; i < count; ++i) {
        auto listener = std::make_unique<TServerListenThread>(i, rows.at(i).listenPort);
        if (!listener->Prepare())
            continue;
        listener->start();
        started.push_back(std::move(listener));
    }
    QMutexLocker guard(&g_listenersLock);
    for (auto &listener : started)
        g_listeners.push_back(std::move(listener));
    return true;
}

bool StopListening()
{
    std::vector<std::unique_ptr<TServerListenThread>> stopping;
    {
        QMutexLocker guard(&g_listenersLock);
        stopping.swap(g_listeners);
    }
    for (auto &listener : stopping)
        listener->RequestStop();
    for (auto &listener : stopping) {
        // A thread may be waiting for the main thread to process its last
        // text: process it here, so the thread can end.
        do
            listener->RunPendingHandOff();
        while (!listener->wait(20));
        listener->RunPendingHandOff();
    }
    stopping.clear(); // frees sockets and receipt generators after the joins
    return true;
}

QList<int> ListeningPorts()
{
    QMutexLocker guard(&g_listenersLock);
    QList<int> ports;
    for (const auto &listener : g_listeners)
        ports.append(listener->Port());
    return ports;
}

/*
 * Runs the listener of one server-table row on its own thread. Prepare binds the listening socket
 * before the thread starts. run then accepts one bank connection at a time and hands it to serve.
 * serve feeds each read into a listener frame reader, logs headers and bodies, and submits every
 * non-empty text to the processing thread in arrival order. One stop signal ends the accept, the
 * receive and the wait for queue space; the destructor raises it and joins the thread before the
 * members go.
 */
#include "transport/uServerListenThread.h"

#include "base/uLog.h"
#include "base/uSettings.h"
#include "transport/uFrame.h"
#include "transport/uProcessingThread.h"
#include "transport/uWireText.h"

#include <exception>
#include <vector>

TServerListenThread::TServerListenThread(int rowIndex, int port, TProcessingThread &processing)
    : m_rowIndex(rowIndex)
    , m_port(port)
    , m_processing(processing)
{
}

TServerListenThread::~TServerListenThread()
{
    // The stop is raised before wait() because the thread may be blocked in accept or receive and
    // would otherwise not return.
    RequestStop();
    wait();
}

void TServerListenThread::log(const QString &text) const
{
    // m_lastError is never reset here, so after one caught exception its text ends every later
    // line of this row.
    WriteLog(QString::number(m_rowIndex) + QStringLiteral(" - ") + text + m_lastError);
}

bool TServerListenThread::Prepare()
{
    log(QStringLiteral("初始化Socket..."));
    QString step;
    QString error;
    // On failure, step names the call that failed (socket, bind or listen); the error text is
    // logged only for bind.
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
    // The port is read back from the socket, so a row configured with port 0 reports the port the
    // system picked.
    m_port = LocalPort(m_listen.fd());
    return true;
}

void TServerListenThread::RequestStop()
{
    m_stop.raise();
}

void TServerListenThread::run()
{
    log(QStringLiteral("开始监听") + QString::number(m_port) + QStringLiteral("..."));
    QString error;
    // Connections are served strictly one after another: the next accept starts only once serve
    // has returned and the previous connection is closed.
    TSocket connection = AcceptConnection(m_listen.fd(), m_stop, &error);
    while (connection.valid()) {
        serve(connection);
        connection.close();
        // A stop also ends serve, so this check keeps the loop from accepting again after a
        // requested stop.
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
    // There is one reader per connection, so a frame left half-read when a connection drops is
    // discarded with it and never joined to the next connection's bytes.
    TFrameReader reader(TFrameReader::Kind::Listener, Settings::MaxMessageBytes());
    // Whatever the bank has sent is taken in one read when it fits; under a
    // load that is many texts at a time.
    std::vector<char> buffer(64 * 1024);
    std::vector<QByteArray> texts;
    for (;;) {
        QString error;
        const qint64 got = ReceiveSome(connection.fd(), buffer.data(), qint64(buffer.size()), &m_stop, &error);
        // 0 means the bank closed the connection, and -1 means an error or a raised stop. A
        // partial frame is logged only when the end was not a stop.
        if (got <= 0) {
            if (reader.midFrame() && !m_stop.raised())
                log(reader.missing() > 0 ? QStringLiteral("报文未接收完整，连接已断开，未收到的字节数：")
                                               + QString::number(reader.missing())
                                         : QStringLiteral("报文长度未接收完整，连接已断开"));
            return;
        }
        bool closing = false;
        texts.clear();
        try {
            // The lines of what this read completed go to the log in one
            // append, before any of its texts is queued (so they come before
            // the lines of processing them).
            TLogLinesHeld heldLines;
            reader.Feed(buffer.data(), got);
            for (;;) {
                // Next returns one event per call: a header, a complete body, an over-long length,
                // or NeedMore once the fed bytes are used up. One read can therefore complete
                // several frames.
                const TFrameReader::Event event = reader.Next();
                if (event == TFrameReader::Event::NeedMore)
                    break;
                if (event == TFrameReader::Event::Header) {
                    log(QStringLiteral("监听端口收到报文，报文长度为：") + QString::fromLatin1(reader.header()));
                    // This check only adds a log line; the frame itself is left to the reader.
                    if (!ParseFrameHeader(reader.header()))
                        log(QStringLiteral("报文长度不是数字，按0处理"));
                    continue;
                }
                if (event == TFrameReader::Event::TooLong) {
                    log(QStringLiteral("报文长度") + QString::number(reader.length()) + QStringLiteral("超过上限")
                        + QString::number(reader.maxBody()) + QStringLiteral("，断开连接"));
                    // Texts completed earlier in this read are still submitted below before serve
                    // returns and the connection closes.
                    closing = true;
                    break;
                }
                QByteArray text = reader.takeBody();
                log(QStringLiteral("端口接收的报文内容：") + WireTextForLog(text));
                // Empty bodies are logged but never submitted.
                if (!text.isEmpty())
                    texts.push_back(std::move(text));
            }
        } catch (const std::exception &e) {
            // An exception ends only this read's parsing. Texts collected before it are still
            // submitted, and the connection stays open.
            m_lastError = QString::fromLocal8Bit(e.what());
            log(QStringLiteral("接收报文异常"));
        }
        for (QByteArray &text : texts) {
            if (m_stop.raised())
                break;
            // Submit may block while the processing queue is full. A false return is taken as
            // stopping, and the remaining texts of this read are dropped.
            if (!m_processing.Submit({TProcessingThread::TItem::Kind::Received, m_rowIndex, std::move(text)}, &m_stop))
                return; // stopping: the text was never answered
        }
        if (closing)
            return;
    }
}

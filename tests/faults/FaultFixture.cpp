/*
 * Test pieces for fault tests that run a separate quellmar process. TBankEndpoint is a loopback
 * listener: it accepts connections on one thread, reads frames on one thread per connection, and
 * records bodies, broken frames and connection counts under m_lock. TReceiptTally groups received
 * frames by type and identifier. TMessageMaker composes a 121 message once and stamps a marker and
 * an identifier into copies of it, and TBankSender sends bytes to a port. FaultTest::SetUp picks
 * the ports, points serverinfo at the bank endpoint, writes the config and receipt settings, then
 * creates the maker and simulator; its helpers count the stored rows to check that each message
 * was stored exactly once and in full.
 */
#include "FaultFixture.h"

#include "base/uBusinessSet.h"
#include "data/uCommonFunc.h"
#include "data/uDM.h"
#include "transport/uFrame.h"
#include "transport/uWireText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>

namespace fault_test {

namespace {

QString quellmarBinary()
{
    // If QUELLMAR_BIN_DIR is unset, QDir of an empty path is the current directory, so the binary
    // is looked up there.
    return QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QStringLiteral("quellmar"));
}

// A socket bound to 127.0.0.1:port (0: a free one), not yet listening.
TSocket boundSocket(int port)
{
    // SOCK_CLOEXEC keeps this socket from being inherited by the processes QProcess starts.
    TSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // SO_REUSEADDR lets GoDown bind the same port again right after closing it.
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    // When bind fails, an empty TSocket is returned, which callers detect through valid().
    if (::bind(socket.fd(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return {};
    return socket;
}

} // namespace

bool WaitUntil(const std::function<bool()> &condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The condition is checked once more before the deadline is tested, so even a 0 ms wait
    // evaluates it once. Checks are about 5 ms apart, so 30000 ms allows roughly 6000 checks.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// ------------------------------------------------------------ bank endpoint

TBankEndpoint::TBankEndpoint()
{
    // Port 0 lets the kernel choose a free port, and LocalPort reads back which one it chose.
    m_socket = boundSocket(0);
    m_port = LocalPort(m_socket.fd());
    EXPECT_NE(m_port, 0) << "cannot bind the bank endpoint";
    ComeUp();
}

TBankEndpoint::~TBankEndpoint()
{
    // A non-null m_stop means the endpoint is up. The threads must be joined here, because
    // destroying a joinable std::thread calls std::terminate.
    if (m_stop)
        GoDown();
}

void TBankEndpoint::ComeUp()
{
    // Calling ComeUp again while the endpoint is up does nothing; the same holds for GoDown while
    // it is down.
    if (m_stop)
        return;
    EXPECT_EQ(::listen(m_socket.fd(), 16), 0);
    // The stop signal must exist before the thread starts, because acceptLoop and each reader keep
    // a raw pointer to it.
    m_stop = std::make_unique<TStopSignal>();
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

void TBankEndpoint::GoDown()
{
    if (!m_stop)
        return;
    // AcceptConnection and ReceiveSome both receive this signal, so raising it ends the accept
    // wait and every pending receive.
    m_stop->raise();
    // The accept loop ends first, so no reader is added meanwhile.
    m_acceptThread.join();
    std::vector<std::thread> readers;
    {
        QMutexLocker guard(&m_lock);
        // The reader list is swapped out under the lock but joined outside it, because each reader
        // takes m_lock on its way out and would otherwise deadlock.
        readers.swap(m_readers);
    }
    for (std::thread &reader : readers)
        reader.join();
    // The signal is freed only after every thread that points to it has been joined.
    m_stop.reset();
    m_socket.close();
    // Keep the port: bound but not listening, so connections are refused.
    m_socket = boundSocket(m_port);
    EXPECT_TRUE(m_socket.valid()) << "cannot keep the bank endpoint's port " << m_port;
}

void TBankEndpoint::SetStalled(bool stalled)
{
    // Readers check this flag about every 10 ms before each receive, so a stall takes effect
    // between reads, and raising stop still ends it.
    m_stalled = stalled;
}

void TBankEndpoint::ShrinkReceiveBuffer()
{
    // Accepted connections take the listening socket's buffer size.
    const int size = 4096;
    ::setsockopt(m_socket.fd(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

void TBankEndpoint::acceptLoop()
{
    // The pointer stays valid until GoDown resets m_stop, which happens only after this thread has
    // been joined.
    TStopSignal *stop = m_stop.get();
    for (;;) {
        QString error;
        TSocket connection = AcceptConnection(m_socket.fd(), *stop, &error);
        // An invalid connection, caused by the stop signal or an accept error, ends the loop.
        if (!connection.valid())
            return;
        QMutexLocker guard(&m_lock);
        ++m_connections;
        ++m_open;
        // release() hands the descriptor to the reader thread, which owns it from then on. The
        // thread is added under m_lock so GoDown's swap always sees it.
        m_readers.emplace_back([this, fd = connection.release()] { readLoop(fd); });
    }
}

void TBankEndpoint::readLoop(int fd)
{
    TSocket connection(fd);
    const TStopSignal *stop = m_stop.get();
    TFrameReader reader(TFrameReader::Kind::Listener);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // While stalled, nothing is read, so incoming data piles up in the socket's receive
        // buffer.
        while (m_stalled && !stop->raised())
            QThread::msleep(10);
        QString error;
        const qint64 got = ReceiveSome(fd, buffer.data(), qint64(buffer.size()), stop, &error);
        // A receive of zero or less means end of stream, an error or stop. If the connection
        // closes partway through a frame, that frame is counted as broken.
        if (got <= 0) {
            QMutexLocker guard(&m_lock);
            if (reader.midFrame())
                ++m_broken;
            --m_open;
            return;
        }
        reader.Feed(buffer.data(), got);
        // Every complete event in the fed data is consumed before the next receive; events other
        // than bodies are skipped.
        for (;;) {
            const TFrameReader::Event event = reader.Next();
            if (event == TFrameReader::Event::NeedMore)
                break;
            if (event != TFrameReader::Event::Body)
                continue;
            const QByteArray body = reader.takeBody();
            {
                QMutexLocker guard(&m_lock);
                // An empty body counts as a broken frame, is not stored, and never reaches the
                // hook.
                if (body.isEmpty())
                    ++m_broken;
                else
                    m_frames.append(body);
            }
            // The hook runs under m_hookCall rather than m_lock, so it can call Frames or the
            // counters without deadlocking, and SetFrameHook waits for any hook call in progress
            // to finish.
            QMutexLocker calling(&m_hookCall);
            if (m_hook && !body.isEmpty())
                m_hook(body);
        }
    }
}

void TBankEndpoint::SetFrameHook(std::function<void(const QByteArray &)> hook)
{
    QMutexLocker calling(&m_hookCall);
    m_hook = std::move(hook);
}

QList<QByteArray> TBankEndpoint::Frames() const
{
    QMutexLocker guard(&m_lock);
    // A copy is returned, so the caller can go through it while readers keep appending.
    return m_frames;
}

qsizetype TBankEndpoint::FrameCount() const
{
    QMutexLocker guard(&m_lock);
    return m_frames.size();
}

int TBankEndpoint::BrokenFrames() const
{
    QMutexLocker guard(&m_lock);
    return m_broken;
}

int TBankEndpoint::Connections() const
{
    QMutexLocker guard(&m_lock);
    return m_connections;
}

int TBankEndpoint::OpenConnections() const
{
    QMutexLocker guard(&m_lock);
    return m_open;
}

// ------------------------------------------------------------ receipt tally

TReceiptTally::TReceiptTally(const QList<QByteArray> &frames)
{
    for (const QByteArray &frame : frames) {
        QString text = QString::fromUtf8(frame);
        // The type is the three characters at offset 63 of the frame text. A 990 is keyed by its
        // own MsgId and every other type by OrgnlMsgId, trimmed. Repeats are counted, so two 990s
        // with MsgId X give Count("990", "X") == 2.
        const QString type = text.mid(63, 3);
        const QString element = type == QLatin1String("990") ? QStringLiteral("MsgId") : QStringLiteral("OrgnlMsgId");
        ++m_byType[type][GetXmlElementText(text, element).trimmed()];
    }
}

int TReceiptTally::Count(const QString &type, const QString &identifier) const
{
    // An unknown type or identifier gives 0.
    return m_byType.value(type).value(identifier);
}

QSet<QString> TReceiptTally::Answered(const QString &type) const
{
    const QHash<QString, int> byId = m_byType.value(type);
    return QSet<QString>(byId.keyBegin(), byId.keyEnd());
}

QSet<QString> TReceiptTally::FullyAnswered() const
{
    // The result holds only identifiers that were answered by all three types, 990, 900 and 603.
    return Answered(QStringLiteral("990")) & Answered(QStringLiteral("900")) & Answered(QStringLiteral("603"));
}

// ------------------------------------------------------------ message maker

TMessageMaker::TMessageMaker(const QString &configPath)
{
    QProcess process;
    process.start(quellmarBinary(),
                  {QStringLiteral("--compose"), QStringLiteral("121"), QStringLiteral("--config"), configPath});
    // On failure or after 30 s, the failure is reported and m_text stays empty.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "quellmar --compose 121 failed: " << process.readAllStandardError().toStdString();
        return;
    }
    // Line breaks after tags are removed before the text is used as a template.
    m_text = StripLineBreaksAfterTags(QString::fromUtf8(process.readAllStandardOutput()));
}

QString TMessageMaker::Identifier(const QString &prefix, int number)
{
    // The number is zero-padded so that prefix and number together are 20 characters; for example,
    // prefix "AB" and 7 give "AB" followed by 18 digits ending in 7.
    return prefix + QStringLiteral("%1").arg(number, 20 - int(prefix.size()), 10, QLatin1Char('0'));
}

QString TMessageMaker::Text(const QString &identifier, const QString &marker) const
{
    QString text = m_text;
    // The first three characters become the marker. The 20-character field at offset 78 then takes
    // the identifier, padded with spaces or cut to 20 characters, so "X1" becomes "X1" followed by
    // 18 spaces.
    text.replace(0, 3, marker);
    text.replace(78, 20, identifier.leftJustified(20, QLatin1Char(' '), true));
    const QString open = QStringLiteral("<MsgId>");
    // Only the first MsgId element is rewritten.
    const qsizetype start = text.indexOf(open) + open.size();
    const qsizetype end = text.indexOf(QStringLiteral("</MsgId>"), start);
    text.replace(start, end - start, identifier);
    return text;
}

QByteArray TMessageMaker::Body(const QString &identifier, const QString &marker) const
{
    return Text(identifier, marker).toUtf8();
}

// -------------------------------------------------------------- bank sender

TBankSender::TBankSender(int port)
{
    QString error;
    m_socket = ConnectTo(QStringLiteral("127.0.0.1"), port, &error);
    // A failed connect is recorded as a test failure, and every later Send then returns false.
    EXPECT_TRUE(m_socket.valid()) << "cannot connect to port " << port << ": " << error.toStdString();
}

bool TBankSender::Send(const QByteArray &bytes)
{
    QString error;
    // True only if the socket is open and every byte was sent.
    return m_socket.valid() && SendAll(m_socket.fd(), bytes.constData(), bytes.size(), &error);
}

// -------------------------------------------------------- simulator process

TSimulatorProcess::~TSimulatorProcess()
{
    // A simulator that is still running when this object is destroyed is killed, so it does not
    // outlive the test.
    if (m_process && m_process->state() != QProcess::NotRunning)
        Kill();
}

bool TSimulatorProcess::Start(QString *output)
{
    // Its output goes to a file, so a full pipe never blocks it.
    const QString errorFile = QFileInfo(m_config).dir().filePath(QStringLiteral("simulator-stderr.txt"));
    // The old stderr file is removed so a started line from an earlier run cannot be mistaken for
    // this one.
    QFile::remove(errorFile);
    m_process = std::make_unique<QProcess>();
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(errorFile);
    // It goes with the test program, should that end early (a crash, a time-out).
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process->start(quellmarBinary(),
                     QStringList{QStringLiteral("--headless"), QStringLiteral("--config"), m_config} + m_extra);
    if (!m_process->waitForStarted(10000))
        return false;
    QString printed;
    // The whole stderr file is read again on each check until it contains 已启动 or the process has
    // exited, for up to 30 s.
    const bool ready = WaitUntil(
        [&] {
            QFile file(errorFile);
            if (file.open(QIODevice::ReadOnly))
                printed = QString::fromUtf8(file.readAll());
            return printed.contains(QStringLiteral("已启动")) || m_process->waitForFinished(0);
        },
        30000);
    if (output)
        *output = printed;
    // The wait also ends when the process exits, so the started text is checked again. The caller
    // gets whatever was printed, for use in failure messages.
    return ready && printed.contains(QStringLiteral("已启动"));
}

void TSimulatorProcess::Kill()
{
    if (!m_process)
        return;
    ::kill(pid_t(m_process->processId()), SIGKILL);
    m_process->waitForFinished(10000);
}

bool TSimulatorProcess::Terminate()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return false;
    ::kill(pid_t(m_process->processId()), SIGTERM);
    // If SIGTERM does not end the process within 20 s, it is killed and false is returned. True
    // means only a normal exit with code 0.
    if (!m_process->waitForFinished(20000)) {
        Kill();
        return false;
    }
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

bool SaveLoadTestReceiptSettings(QString *error)
{
    // Settings start from Clear, so only 990 (C000), 121 (with the index of the "PR03:已轧差" status)
    // and 001 (code 01) are set.
    TBusinessSet settings;
    settings.Clear();
    settings.SetSwitch(QStringLiteral("990"), 1);
    settings.SetProcessCode(QStringLiteral("990"), QStringLiteral("C000"));
    settings.SetSwitch(QStringLiteral("121"), 1);
    const qsizetype netted = TBusinessSet::StatusList(QStringLiteral("121")).indexOf(QStringLiteral("PR03:已轧差"));
    // error is written without a null check, so callers must pass a valid pointer.
    if (netted < 0) {
        *error = QStringLiteral("no status PR03 for 121");
        return false;
    }
    settings.SetStatusIndex(QStringLiteral("121"), int(netted));
    settings.SetProcessCode(QStringLiteral("001"), QStringLiteral("01"));
    return settings.SaveReceiptSettings(error);
}

// ------------------------------------------------------------------ fixture

void FaultTest::SetUp()
{
    // Two distinct free ports: both held until both are known.
    QString step;
    QString error;
    TSocket first = ListenOn(0, 1, &step, &error);
    TSocket second = ListenOn(0, 1, &step, &error);
    // Both ports are read while both sockets are still open, then closed so the simulator can
    // listen on them.
    listenPort = LocalPort(first.fd());
    agentPort = LocalPort(second.fd());
    first.close();
    second.close();

    // serverport points at the bank endpoint; the listen and agent ports are the two just freed.
    ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=?, serverlistenport=?, "
                           "agentip='127.0.0.1', agentport=?"),
            {bank.Port(), listenPort, agentPort});
    // The config is written before the maker and simulator are created, because both are given
    // ConfigPath.
    WriteConfig();

    QString saveError;
    ASSERT_TRUE(SaveLoadTestReceiptSettings(&saveError)) << saveError.toStdString();

    maker = std::make_unique<TMessageMaker>(ConfigPath());
    ASSERT_TRUE(maker->Valid());
    // The simulator is only created here; each test decides when to call Start.
    simulator = std::make_unique<TSimulatorProcess>(ConfigPath());
}

void FaultTest::WriteConfig(const QString &extraLines)
{
    // Lines end in CRLF. extraLines is appended after the base lines, so a test can rewrite the
    // config with additional settings.
    runtime.writeConfig(QStringLiteral("configini=0\r\nagentmode=1\r\nlocalcode=QUELLMARCENTRE\r\nProfile=SHA\r\n"
                                       "database=quellmar.db\r\n")
                        + extraLines);
}

void FaultTest::TearDown()
{
    // Terminate allows an orderly shutdown; if the process is still running afterwards, the
    // TSimulatorProcess destructor kills it.
    if (simulator)
        simulator->Terminate();
}

int FaultTest::RowCount(const QString &sql, const QVariantList &binds) const
{
    TRowSet rows;
    OpenQuery(sql, rows, binds);
    return rows.rowCount();
}

int FaultTest::TemplateValueRows(const QString &type) const
{
    TRowSet rows;
    // A Kind of NULL counts as a value row because of the coalesce; only Kind 1 rows are excluded.
    OpenQuery(QStringLiteral("select count(*) from ibpsDetail where IbpsType=? and coalesce(Kind,0)<>1"), rows, {type});
    return rows.firstValue().toInt();
}

QHash<QString, int> FaultTest::DetailRowsById(const QString &infoTable, const QString &detailTable,
                                              const QString &type) const
{
    TRowSet rows;
    // The left join keeps messages that have no detail rows, with a count of 0. If one ibpsno
    // occurs on two info rows, the later one replaces the earlier in the hash.
    OpenQuery(QStringLiteral("select i.ibpsno, count(d.id) from %1 i left join %2 d on d.id=i.id "
                             "where i.ibpstype=? group by i.id, i.ibpsno")
                  .arg(infoTable, detailTable),
              rows, {type});
    QHash<QString, int> byId;
    for (int i = 0; i < rows.rowCount(); ++i)
        byId.insert(rows.value(i, 0), rows.value(i, 1).toInt());
    return byId;
}

QString FaultTest::ActivityLog() const
{
    QString all;
    // Every quellmar*.log file is read in name order and joined into one text.
    for (const QString &name : QDir(runtime.path(QStringLiteral("Log"))).entryList({QStringLiteral("quellmar*.log")},
                                                                                    QDir::Files, QDir::Name))
        all += runtime.readText(QStringLiteral("Log/") + name);
    return all;
}

QStringList FaultTest::Identifiers(const QString &prefix, int count)
{
    QStringList identifiers;
    for (int i = 0; i < count; ++i)
        identifiers.append(TMessageMaker::Identifier(prefix, i));
    return identifiers;
}

QByteArray FaultTest::ListenerFrames(const QStringList &identifiers) const
{
    QByteArray frames;
    for (const QString &identifier : identifiers)
        frames += ListenerFrame(maker->Body(identifier));
    return frames;
}

int FaultTest::CountNotStoredWhole(const QStringList &identifiers, const QString &infoTable,
                                   const QString &detailTable) const
{
    // Each fully stored 121 is expected to have exactly as many detail rows as the template has
    // value rows.
    const int valueRows = TemplateValueRows(QStringLiteral("121"));
    EXPECT_GT(valueRows, 10);
    TRowSet copies;
    OpenQuery(QStringLiteral("select ibpsno, count(*) from %1 where ibpstype='121' group by ibpsno").arg(infoTable),
              copies);
    QHash<QString, int> copiesById;
    for (int i = 0; i < copies.rowCount(); ++i)
        copiesById.insert(copies.value(i, 0), copies.value(i, 1).toInt());
    const QHash<QString, int> details = DetailRowsById(infoTable, detailTable, QStringLiteral("121"));

    int faults = 0;
    for (const QString &identifier : identifiers) {
        // A message counts as stored whole only with exactly one info row and valueRows detail
        // rows. For example, with 40 value rows, an identifier stored twice, one stored once with
        // 39 details, and a missing one (0 and 0) are each a fault.
        if (copiesById.value(identifier) == 1 && details.value(identifier) == valueRows)
            continue;
        // Every fault is counted, but only the first five are reported, to keep the output short.
        if (++faults <= 5)
            ADD_FAILURE() << identifier.toStdString() << " in " << infoTable.toStdString() << ": "
                          << copiesById.value(identifier) << " rows, " << details.value(identifier)
                          << " value rows of " << valueRows;
    }
    return faults;
}

} // namespace fault_test

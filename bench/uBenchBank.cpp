// A bank-side load generator: plays the bank's front-end against a server
// that speaks the listener frame (8 ASCII digits of the body's byte count,
// then the body). It sends N messages made from a template text, each with
// its own identifier, and reads every answer: on the sending connection
// (--same-connection, for the reference servers) or on a listening port of
// its own where the server delivers its receipts (the simulator's
// participant connection). Prints one line of key=value figures.

#include "uBenchFrames.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Command-line settings; the defaults hold for any option not given.
struct Options
{
    int targetPort = 0;
    int receiptPort = 0;
    bool sameConnection = false;
    std::string templatePath;
    int count = 1000;
    int window = 64;
    double rate = 0; // offered messages per second; 0 = as fast as the window allows
    int expect = 3;  // answers per message
    std::string latencyType = "900"; // answer type that ends a message's latency
    std::string label = "run";
    int timeoutSeconds = 120;
    std::string idPrefix = "QBM";
    // Count of digits after the prefix in each identifier; main takes it from --template-id when
    // that identifier is at least the prefix plus 8 characters long.
    size_t idDigits = 17;
};

// State shared by the sending thread and every reader thread, touched only under lock; changed is
// signalled after each answer is booked.
struct Tracker
{
    std::mutex lock;
    std::condition_variable changed;
    std::unordered_map<std::string, int> index; // identifier -> message number
    // Indexed by message number; a default-constructed time point means not yet set.
    std::vector<Clock::time_point> sentAt;
    std::vector<Clock::time_point> latencyAt;
    // Answers booked for each message; reaching expect makes the message complete.
    std::vector<int> answers;
    long received = 0;
    // Answers whose identifier is not in index and that could not be credited in order.
    long unmatched = 0;
    int complete = 0;
    // Messages sent or about to be sent but not yet complete; the sender keeps this below window.
    int outstanding = 0;
    // Answers counted by the 3-character type taken from each body.
    std::map<std::string, long> byType;
};

// Loops because send may write only part of the buffer; MSG_NOSIGNAL turns a closed peer into a
// failed send instead of a SIGPIPE. Returns false on an error or a zero-byte send.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Connects over loopback and returns -1 on failure; TCP_NODELAY sends each small frame without
// waiting to coalesce it with the next.
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// SO_REUSEADDR lets a run bind the port again right after an earlier run closed it; returns -1
// when bind or listen fails.
int listenOn(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The message identifier a reply carries: the first run of the prefix and
// `digits` digits in its text.
std::string findIdentifier(const std::string &body, const std::string &prefix, size_t digits)
{
    // Example with prefix "QBM" and 3 digits: in "QBM12 QBM1234" the first match has only 2
    // digits, so the search goes on and returns "QBM123". The scan stops at the digit count, so a
    // longer run still matches on its first digits. The result is empty when nothing matches.
    size_t at = 0;
    while ((at = body.find(prefix, at)) != std::string::npos) {
        size_t end = at + prefix.size();
        while (end < body.size() && end - at - prefix.size() < digits && std::isdigit(static_cast<unsigned char>(body[end])))
            ++end;
        if (end - at - prefix.size() == digits)
            return body.substr(at, end - at);
        at += prefix.size();
    }
    return {};
}

// Reads frames until bench::ReadFrame returns false, then closes the descriptor; each answer is
// timestamped before the lock is taken.
void readAnswers(int fd, Tracker &tracker, const Options &options)
{
    std::string body;
    while (bench::ReadFrame(fd, body)) {
        const auto now = Clock::now();
        const std::string type = body.size() >= 66 ? body.substr(63, 3) : std::string("???");
        const std::string id = findIdentifier(body, options.idPrefix, options.idDigits);
        std::lock_guard<std::mutex> guard(tracker.lock);
        ++tracker.received;
        ++tracker.byType[type];
        auto found = tracker.index.find(id);
        if (found == tracker.index.end()) {
            // On the same connection, an answer without a known identifier is credited to the
            // oldest incomplete message. Its number equals complete, since answers arrive in
            // order.
            if (options.sameConnection && tracker.complete < int(tracker.sentAt.size())) {
                // A reference server answers in order with a canned frame.
                const int number = tracker.complete;
                tracker.latencyAt[number] = now;
                if (++tracker.answers[number] == options.expect) {
                    ++tracker.complete;
                    --tracker.outstanding;
                }
            } else {
                ++tracker.unmatched;
            }
            tracker.changed.notify_all();
            continue;
        }
        const int number = found->second;
        // Each answer of the latency type overwrites the time, so the last such answer ends the
        // latency; on the same connection every answer does.
        if (type == options.latencyType || options.sameConnection)
            tracker.latencyAt[number] = now;
        if (++tracker.answers[number] == options.expect) {
            ++tracker.complete;
            --tracker.outstanding;
        }
        tracker.changed.notify_all();
    }
    ::close(fd);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces every occurrence of the template's identifier with this message's.
std::string makeMessage(const std::string &base, const std::string &baseId, const std::string &id)
{
    std::string text = base;
    size_t at = 0;
    // Resumes after the inserted identifier, so an id containing baseId is not replaced again; an
    // empty baseId leaves the text unchanged.
    while (!baseId.empty() && (at = text.find(baseId, at)) != std::string::npos) {
        text.replace(at, baseId.size(), id);
        at += id.size();
    }
    // Prefixes the frame header: the body's byte count as 8 zero-padded digits, e.g. 1234 bytes
    // give "00001234".
    char header[16];
    std::snprintf(header, sizeof header, "%08zu", text.size());
    return header + text;
}

// User plus system CPU time of a process so far, in microseconds.
double cpuUs(int pid)
{
    // Returns -1 without a pid, or when no closing parenthesis is found (as with an unreadable
    // file).
    if (pid <= 0)
        return -1;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis; utime and stime are
    // the 14th and 15th of the line.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skips the parenthesis and the space after it, so the first field read is the third of the
    // line.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::strtod(field.c_str(), nullptr);
    // Converts ticks to microseconds: 250 ticks at 100 ticks per second give 2,500,000.
    return ticks * 1e6 / double(sysconf(_SC_CLK_TCK));
}

long rssKb(int pid)
{
    if (pid <= 0)
        return -1;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // For "VmRSS:   12345 kB", strtol skips the blanks after the 6-character label and returns
    // 12345; the result is -1 when the line is absent.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

// Builds every message before connecting, sends them within the window and rate limits, waits for
// the answers, then prints one line. The exit code is 1 on timeout, a failed send or a setup
// failure, and 2 on bad options.
int main(int argc, char **argv)
{
    Options options;
    int pid = 0;
    std::string baseId;
    // Options come in key-value pairs; a trailing key without a value is ignored, and
    // --same-connection is on only for the value "1".
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--target-port") options.targetPort = std::stoi(value);
        else if (key == "--receipt-port") options.receiptPort = std::stoi(value);
        else if (key == "--same-connection") options.sameConnection = value == "1";
        else if (key == "--template") options.templatePath = value;
        else if (key == "--template-id") baseId = value;
        else if (key == "--count") options.count = std::stoi(value);
        else if (key == "--window") options.window = std::stoi(value);
        else if (key == "--rate") options.rate = std::stod(value);
        else if (key == "--expect") options.expect = std::stoi(value);
        else if (key == "--latency-type") options.latencyType = value;
        else if (key == "--label") options.label = value;
        else if (key == "--timeout") options.timeoutSeconds = std::stoi(value);
        else if (key == "--pid") pid = std::stoi(value);
        else if (key == "--id-prefix") options.idPrefix = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    const std::string base = readFile(options.templatePath);
    // A missing or unreadable template reads as empty and stops the run here.
    if (base.empty() || options.targetPort <= 0) {
        std::fprintf(stderr, "usage: --target-port P --template FILE --template-id ID [--receipt-port R | --same-connection 1] ...\n");
        return 2;
    }

    // All per-message vectors are sized up front, so readers index them by message number without
    // reallocation.
    Tracker tracker;
    tracker.sentAt.resize(size_t(options.count));
    tracker.latencyAt.resize(size_t(options.count));
    tracker.answers.assign(size_t(options.count), 0);
    std::vector<std::string> messages;
    messages.reserve(size_t(options.count));
    // Identifiers keep the template identifier's length, so the fixed-width
    // header block keeps its layout.
    if (baseId.size() >= options.idPrefix.size() + 8)
        options.idDigits = baseId.size() - options.idPrefix.size();
    // Identifiers are numbered from 1; with prefix "QBM" and 17 digits, message 0 gets "QBM"
    // followed by sixteen zeros and a 1.
    for (int i = 0; i < options.count; ++i) {
        char id[64];
        std::snprintf(id, sizeof id, "%s%0*d", options.idPrefix.c_str(), int(options.idDigits), i + 1);
        const std::string identifier = id;
        tracker.index.emplace(identifier, i);
        messages.push_back(makeMessage(base, baseId, identifier));
    }

    std::vector<std::thread> readers;
    int listener = -1;
    // Receipts arrive on connections the server opens to this port. Each accepted connection gets
    // its own detached reader, and the accept loop ends only when accept fails.
    if (!options.sameConnection && options.receiptPort > 0) {
        listener = listenOn(options.receiptPort);
        if (listener < 0) {
            std::fprintf(stderr, "cannot listen on %d\n", options.receiptPort);
            return 1;
        }
        readers.emplace_back([&] {
            while (true) {
                const int fd = ::accept(listener, nullptr, nullptr);
                if (fd < 0)
                    return;
                std::thread(readAnswers, fd, std::ref(tracker), std::cref(options)).detach();
            }
        });
    }

    // The server side may need a moment to connect its participant link.
    int fd = -1;
    // Up to 100 attempts 100 ms apart, about ten seconds in all.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        fd = connectTo(options.targetPort);
        if (fd < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (fd < 0) {
        std::fprintf(stderr, "cannot connect to %d\n", options.targetPort);
        return 1;
    }
    // The reader gets a duplicate descriptor, so its close when the frames end does not close the
    // one used for sending.
    if (options.sameConnection)
        readers.emplace_back(readAnswers, ::dup(fd), std::ref(tracker), std::cref(options));

    // Memory and CPU of the process given by --pid are sampled around the run; without --pid they
    // read as -1.
    const long rssBefore = rssKb(pid);
    const double cpuBefore = cpuUs(pid);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(options.timeoutSeconds);
    bool timedOut = false;
    for (int i = 0; i < options.count && !timedOut; ++i) {
        if (options.rate > 0) {
            // Paces sends at fixed offsets from start: at a rate of 500, message 10 is due 20 ms
            // in. A late send is followed by catch-up sends without waiting.
            const auto due = start + std::chrono::microseconds(long(1e6 * i / options.rate));
            std::this_thread::sleep_until(due);
        }
        {
            std::unique_lock<std::mutex> guard(tracker.lock);
            // Waits for a free slot in the window; reaching the deadline ends sending and marks
            // the run timed out.
            if (!tracker.changed.wait_until(guard, deadline, [&] { return tracker.outstanding < options.window; })) {
                timedOut = true;
                break;
            }
            // Counted before the send, so the window bounds the messages in flight.
            ++tracker.outstanding;
        }
        // The write runs under the lock so an answer cannot be booked before
        // its message's send time is known.
        std::lock_guard<std::mutex> guard(tracker.lock);
        // A failed send also stops sending and counts as timed out.
        if (!writeAll(fd, messages[size_t(i)].data(), messages[size_t(i)].size())) {
            std::fprintf(stderr, "send failed at message %d\n", i);
            timedOut = true;
            break;
        }
        tracker.sentAt[size_t(i)] = Clock::now();
    }
    {
        // Waits for every message to complete, or until the same deadline as the sending loop.
        std::unique_lock<std::mutex> guard(tracker.lock);
        if (!tracker.changed.wait_until(guard, deadline, [&] { return tracker.complete >= options.count; }))
            timedOut = true;
    }
    const auto end = Clock::now();
    const long rssAfter = rssKb(pid);
    const double cpuAfter = cpuUs(pid);

    std::vector<double> latencies;
    long received;
    int complete;
    std::map<std::string, long> byType;
    {
        std::lock_guard<std::mutex> guard(tracker.lock);
        // Only messages with both times give a latency. The clamp to zero covers a reader
        // timestamp, taken before it locks, that falls before the send time set after the write.
        for (int i = 0; i < options.count; ++i)
            if (tracker.latencyAt[size_t(i)] != Clock::time_point() && tracker.sentAt[size_t(i)] != Clock::time_point())
                latencies.push_back(std::max(
                    0.0, std::chrono::duration<double, std::micro>(tracker.latencyAt[size_t(i)] - tracker.sentAt[size_t(i)]).count()));
        received = tracker.received;
        complete = tracker.complete;
        byType = tracker.byType;
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) {
        if (latencies.empty())
            return 0.0;
        // Nearest-rank percentile: with 5 latencies and p 0.5, ceil(2.5) − 1 gives index 2, the
        // middle one; min keeps the rank inside the vector.
        const size_t rank = size_t(std::ceil(p * double(latencies.size()))) - 1;
        return latencies[std::min(rank, latencies.size() - 1)];
    };
    // The duration includes the final wait for answers, and per_second divides completed messages
    // by it.
    const double seconds = std::chrono::duration<double>(end - start).count();
    // Builds "type:count" pairs in type order, joined by commas.
    std::string types;
    for (const auto &[type, n] : byType)
        types += (types.empty() ? "" : ",") + type + ":" + std::to_string(n);
    // expected is count times expect; cpu_us_per_msg is -1 when no CPU figure was read or nothing
    // completed.
    std::printf("label=%s n=%d complete=%d received=%ld expected=%ld seconds=%.3f per_second=%.0f p50_us=%.0f "
                "p99_us=%.0f max_us=%.0f rss_before_kb=%ld rss_after_kb=%ld cpu_us_per_msg=%.0f types=%s timed_out=%d\n",
                options.label.c_str(), options.count, complete, received, long(options.count) * options.expect, seconds,
                complete / std::max(seconds, 1e-9), percentile(0.50), percentile(0.99),
                latencies.empty() ? 0.0 : latencies.back(), rssBefore, rssAfter,
                cpuBefore >= 0 && complete > 0 ? (cpuAfter - cpuBefore) / complete : -1.0, types.c_str(), timedOut ? 1 : 0);
    // Flushed by hand because _exit does not flush stdio buffers.
    std::fflush(stdout);
    // Reader threads may still sit in recv on connections the server keeps
    // open: leave without unwinding under them.
    ::_exit(timedOut ? 1 : 0);
}

// The overlay server shares the main thread with the 200 ms processing cycle: a flood of state
// requests must not hold a cycle back by more than one period. The benchmark runs the cycle on a
// timer, as the device does, while client threads send the requests, and reports how late the
// latest cycle started.

#include "benchapplication.h"
#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "overlay/overlaypublisher.h"
#include "overlay/overlayserver.h"
#include "playedsession.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Measures whether HTTP state requests to the overlay server delay a 200 ms capture cycle that
// runs on the same event loop. Each iteration starts a precise QTimer that feeds the engine
// samples and records how late each tick fires against its schedule. Meanwhile eight threads send
// plain GET requests over loopback through GetState. A 5 ms poll timer quits the event loop two
// cycles plus 50 ms after the last client finishes; the threads are then joined, and the worst
// lateness, the answered count and the flood time are reported as counters. Arg 0 runs the cycle
// with no requests as a baseline.
class TQuietPresenter : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

constexpr int CycleMs = 200;

// One GET of the state on a new connection; true when a 200 answer came.
bool GetState(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\nConnection: close\r\n\r\n";
        // The request must go out in a single send; a partial send counts as failure, just like a
        // refused connection.
        if (::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            std::string answer;
            char buffer[8192];
            // The answer is complete once its body has Content-Length bytes.
            for (;;) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                answer.append(buffer, static_cast<std::size_t>(n));
                const std::size_t end = answer.find("\r\n\r\n");
                const std::size_t length = answer.find("Content-Length: ");
                // Reading stops once the header end is found and the body is complete. With the
                // blank line at offset 100 and a Content-Length of 50, the answer must hold 154
                // bytes. stoul reads the digits after the 16-character label and stops at the
                // carriage return.
                if (end != std::string::npos && length != std::string::npos &&
                    answer.size() >= end + 4 + std::stoul(answer.substr(length + 16)))
                    break;
            }
            // Success means the answer begins with HTTP/1.1 200, because rfind at position 0 tests
            // only the start.
            ok = answer.rfind("HTTP/1.1 200", 0) == 0;
        }
    }
    ::close(fd);
    return ok;
}

void BM_Overlay_RequestFloodDuringCapture(benchmark::State& state) {
    const int requests = static_cast<int>(state.range(0));
    constexpr int Clients = 8;
    TApplicationScope app;
    TQuietPresenter presenter;
    TAppStatus status;
    TDataCapture engine(presenter, status);
    engine.LoadDataCaptureMachineConfigFromBytes(PlayedSession::BigRegMachineConfig());
    const std::vector<std::uint8_t> samples = PlayedSession::Samples(3000, 150);
    TOverlayPublisher publisher(engine);
    TOverlayServer server(publisher);
    // Port 0 is passed here, and the clients later ask server.Port() for the port. A non-empty
    // result from Start is treated as failure and skips the benchmark.
    if (!server.Start(QHostAddress::LocalHost, 0, {}).isEmpty()) {
        state.SkipWithError("the overlay server cannot listen");
        return;
    }

    double maxLateMs = 0;
    int answered = 0;
    double floodMs = 0;
    for (auto _ : state) {
        std::size_t offset = 0;
        QElapsedTimer clock;
        // The first timeout comes one interval after start, so the first due time is 200 ms. A
        // tick at 230 ms is 30 ms late; early or on-time ticks leave late at 0 because of the max.
        qint64 nextDueMs = CycleMs;
        double late = 0;
        QTimer cycle;
        cycle.setTimerType(Qt::PreciseTimer);
        cycle.setInterval(CycleMs);
        QObject::connect(&cycle, &QTimer::timeout, [&] {
            late = std::max(late, static_cast<double>(clock.elapsed() - nextDueMs));
            nextDueMs += CycleMs;
            // Each tick hands over five cycles of samples, 1,170, or fewer at the end of the
            // buffer. The offset then wraps back to the start.
            const std::size_t count = std::min(PlayedSession::CycleSamples * 5, samples.size() - offset);
            engine.processSamples(std::span<const std::uint8_t>(samples.data() + offset, count));
            offset = (offset + count) % samples.size();
        });

        std::atomic<int> ok{0};
        std::atomic<int> finished{0};
        QElapsedTimer floodClock;
        clock.start();
        cycle.start();
        floodClock.start();
        std::vector<std::thread> clients;
        for (int c = 0; c < Clients; ++c) {
            clients.emplace_back([&, c] {
                // Client c takes requests c, c + 8, c + 16 and so on, so with 1,000 requests each
                // of the eight clients sends 125.
                for (int i = c; i < requests; i += Clients)
                    ok += GetState(server.Port()) ? 1 : 0;
                ++finished;
            });
        }
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Two more cycles after the flood, so that a cycle it delayed is measured too.
            if (finished == Clients && floodMs == 0)
                floodMs = static_cast<double>(floodClock.elapsed());
            if (finished == Clients && clock.elapsed() >= static_cast<qint64>(floodMs) + 2 * CycleMs + 50)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        for (std::thread& client : clients)
            client.join();
        maxLateMs = std::max(maxLateMs, late);
        // ok is read after the joins, so it holds every client's count.
        answered = ok;
    }
    state.counters["max_cycle_late_ms"] = maxLateMs;
    state.counters["answered"] = answered;
    state.counters["flood_ms"] = floodMs;
    state.counters["cycle_ms"] = CycleMs;
}
BENCHMARK(BM_Overlay_RequestFloodDuringCapture)
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

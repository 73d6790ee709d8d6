// Cold start: fresh zmm processes, each with an empty configuration folder on the offscreen
// platform and the loopback test server up, from the spawn until the login window is first
// painted; against the floor, the bare Qt Widgets window drawing one line of text in the
// program's font (goal: zmm at most 1.3 times the floor; what any window drawing text in that
// font pays is no part of zmm's own work). The runs alternate within every iteration (which
// goes first alternates too), so a machine getting busier weighs on all alike. The bare window
// without text runs beside them: zmm against it is printed with no goal (the floor itself takes
// more than 1.5 times it). zmm with "-c RQ" (the rq sign-in page: its logo and illustration
// decoded before the first paint) runs beside them too, against zmm without it (goal: at most
// 1.1 times).
#include "../common/bench_summary.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child
{
    pid_t pid = -1;
    int out = -1;
};

Child spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &extraEnv)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const auto &x) {
            return entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        });
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const int devNull = open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    close(devNull);
    if (spawned != 0) {
        close(pipeFds[0]);
        return {};
    }
    return {pid, pipeFds[0]};
}

// Reads until a full line holding `want` arrives (or the pipe ends); the line read.
std::string readLineWith(int fd, const char *want, int timeoutMs)
{
    std::string text;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0)
            continue;
        char buf[512];
        const ssize_t got = read(fd, buf, sizeof buf);
        if (got <= 0)
            break;
        text.append(buf, std::size_t(got));
        const std::size_t at = text.find(want);
        if (at != std::string::npos) {
            const std::size_t lineEnd = text.find('\n', at);
            if (lineEnd != std::string::npos) {
                const std::size_t lineStart = text.rfind('\n', at);
                return text.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                                   lineEnd - (lineStart == std::string::npos ? 0 : lineStart + 1));
            }
        }
    }
    return {};
}

void finish(Child &child)
{
    if (child.out >= 0)
        close(child.out);
    if (child.pid > 0) {
        int status = 0;
        waitpid(child.pid, &status, 0);
    }
    child = {};
}

class TestServer
{
public:
    TestServer()
    {
        m_child = spawn({ZT_TEST_SERVER_PROGRAM, "--port", "0", "--fixtures", ZT_DEMO_FIXTURES},
                        {"QT_QPA_PLATFORM=offscreen"});
        m_address = readLineWith(m_child.out, "http://", 30'000);
    }
    ~TestServer()
    {
        if (m_child.pid > 0)
            kill(m_child.pid, SIGTERM);
        finish(m_child);
    }
    const std::string &address() const { return m_address; }

private:
    Child m_child;
    std::string m_address;
};

TestServer &server()
{
    static TestServer instance;
    return instance;
}

std::vector<double> zmmSeconds;
std::vector<double> zmmRqSeconds;
std::vector<double> bareSeconds;
std::vector<double> bareTextSeconds;

// Seconds from the spawn to the first-paint line; negative when the program failed.
double coldStart(const std::vector<std::string> &arguments)
{
    QTemporaryDir config;
    const auto start = Clock::now();
    Child child = spawn(arguments, {"QT_QPA_PLATFORM=offscreen", "ZMM_REPORT_FIRST_PAINT=1",
                                    "XDG_CONFIG_HOME=" + config.path().toStdString()});
    const bool painted = child.pid > 0 && !readLineWith(child.out, "first-paint", 60'000).empty();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (child.pid > 0 && !painted)
        kill(child.pid, SIGKILL);
    finish(child);
    return painted ? seconds : -1;
}

void BM_ColdStartAlternated(benchmark::State &state)
{
    const std::string &address = server().address();
    if (address.empty()) {
        state.SkipWithError("zt-test-server did not start");
        return;
    }
    const std::vector<std::string> zmm{ZMM_PROGRAM, "--host", address};
    const std::vector<std::string> zmmRq{ZMM_PROGRAM, "--host", address, "-c", "RQ"};
    const std::vector<std::string> bare{ZT_BARE_PROGRAM};
    const std::vector<std::string> bareText{ZT_BARE_TEXT_PROGRAM};
    int round = 0;
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        double c = 0;
        double d = 0;
        if (round++ % 2 == 0) {
            a = coldStart(zmm);
            d = coldStart(zmmRq);
            b = coldStart(bare);
            c = coldStart(bareText);
        } else {
            c = coldStart(bareText);
            b = coldStart(bare);
            d = coldStart(zmmRq);
            a = coldStart(zmm);
        }
        if (a < 0 || b < 0 || c < 0 || d < 0) {
            state.SkipWithError("a program ended before its first paint");
            return;
        }
        zmmSeconds.push_back(a);
        zmmRqSeconds.push_back(d);
        bareSeconds.push_back(b);
        bareTextSeconds.push_back(c);
        state.SetIterationTime(a);
    }
}
BENCHMARK(BM_ColdStartAlternated)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    zt::bench::printCores();
    zt::bench::runBenchmarks(argc, argv);
    if (zmmSeconds.empty() || bareSeconds.empty())
        return 1;
    std::printf("figure: cold start, %zu runs each: zmm median %.1f ms, bare Qt window median "
                "%.1f ms\n",
                zmmSeconds.size(), median(zmmSeconds) * 1e3, median(bareSeconds) * 1e3);
    std::printf("figure: the floor, the bare window drawing one line in the program's font: "
                "median %.1f ms, %.2fx the bare window\n",
                median(bareTextSeconds) * 1e3, median(bareTextSeconds) / median(bareSeconds));
    zt::bench::printRatio("cold start to first paint, zmm / bare Qt window", median(zmmSeconds),
                          median(bareSeconds), "no goal of its own");
    // What zmm adds to what any window drawing text in the program's font pays.
    zt::bench::printRatio("cold start to first paint, zmm / the floor", median(zmmSeconds),
                          median(bareTextSeconds), "goal at most 1.3");
    // The rq sign-in page's two pictures against the plain one.
    zt::bench::printRatio("cold start to first paint, zmm -c RQ / zmm", median(zmmRqSeconds),
                          median(zmmSeconds), "goal at most 1.1");
    return 0;
}

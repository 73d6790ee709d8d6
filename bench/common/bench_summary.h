#pragma once

// The figures every benchmark program prints the same way: each benchmark runs at least
// kRepetitions times and a ratio divides the median real time per iteration of one side by
// the median of the other, so that both sides are measured alike and one slow first run
// does not swing the ratio. Lines of figures start with "figure:", so scripts/bench.sh can
// gather the figures of every program at the end of one run.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char **environ;

namespace zt::bench {

constexpr int kRepetitions = 5;

// Median real seconds per iteration, by benchmark function name.
class Summary
{
public:
    void add(const std::string &name, double seconds) { m_seconds[name] = seconds; }
    const double *seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

// The console reporter, keeping the median of each benchmark (or its only run when the
// command line asks for one repetition).
class SummaryReporter final : public benchmark::ConsoleReporter
{
public:
    explicit SummaryReporter(Summary &summary)
        : m_summary(summary)
    {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const double perIteration =
                run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                run.aggregate_unit == benchmark::kTime)
                m_summary.add(name, perIteration);
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                m_summary.add(name, perIteration);
        }
    }

private:
    Summary &m_summary;
};

// The middle value, or the mean of the two middle values; zero for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline void printCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int usable = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : -1;
    std::printf("figure: cores: %u in the machine, %d usable by this process\n",
                std::thread::hardware_concurrency(), usable);
}

// Runs the benchmarks that the command line selects, kRepetitions times each unless it names
// another count, showing only the aggregates unless it says otherwise.
inline Summary runBenchmarks(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    auto given = [&](std::string_view flag) {
        return std::any_of(args.begin() + 1, args.end(), [&](const char *a) {
            return std::string_view(a).substr(0, flag.size()) == flag;
        });
    };
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
    std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given("--benchmark_display_aggregates_only") &&
        !given("--benchmark_report_aggregates_only"))
        args.push_back(aggregatesOnly.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    Summary summary;
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        std::exit(1);
    SummaryReporter reporter(summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    return summary;
}

// Two amounts already in `unit` (microseconds, megabytes...), for figures that are no times in
// seconds.
inline void printRatioIn(const char *label, double a, double b, const char *unit, const char *goal)
{
    std::printf("figure: %-52s %6.2fx  (%.2f %s / %.2f %s; %s)\n", label, a / b, a, unit, b, unit,
                goal);
}

inline void printRatio(const char *label, double a, double b, const char *goal)
{
    std::printf("figure: %-52s %6.2fx  (%.1f ms / %.1f ms; %s)\n", label, a / b, a * 1e3, b * 1e3,
                goal);
}

// The ratio of the medians of benchmarks a and b; nothing when either did not run.
inline void printRatio(const Summary &summary, const char *label, const std::string &a,
                       const std::string &b, const char *goal)
{
    const double *x = summary.seconds(a);
    const double *y = summary.seconds(b);
    if (x && y)
        printRatio(label, *x, *y, goal);
}

// The median of `runs` fresh processes of this program, each started with the single argument
// `flag` and printing one number of seconds, for figures that only a new process can show
// (the first parse with cold pools and pages). Zero when a run fails.
inline double medianOfFreshProcesses(const char *flag, int runs = kRepetitions)
{
    std::vector<char> self(4096);
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0)
        return 0;
    self[std::size_t(n)] = '\0';
    std::vector<double> seconds;
    for (int r = 0; r < runs; ++r) {
        int out[2];
        if (pipe(out) != 0)
            return 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char *childArgs[] = {self.data(), const_cast<char *>(flag), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self.data(), &actions, nullptr, childArgs, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buf[256];
        for (ssize_t got; (got = ::read(out[0], buf, sizeof buf)) > 0;)
            text.append(buf, std::size_t(got));
        close(out[0]);
        int status = 0;
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            return 0;
        seconds.push_back(std::strtod(text.c_str(), nullptr));
    }
    return median(std::move(seconds));
}

} // namespace zt::bench

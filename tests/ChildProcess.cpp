#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace plmtest {
namespace {

// The groups of the programs running, each with the process that started it, killed at exit().
// Never destroyed: it is read while the process ends. A copy of the process made by fork()
// inherits it, and ends only the groups it started itself.
std::map<pid_t, pid_t>& Running() {
    static auto* groups = new std::map<pid_t, pid_t>;
    return *groups;
}

void KillEveryGroup() {
    for (const auto& [group, starter] : Running())
        if (starter == getpid()) kill(-group, SIGKILL);
}

// Marks every descriptor above 2 but `keep` close-on-exec, in the child between fork and exec:
// whatever the test holds open without the flag (a pipe its own runner left it, ctest's output
// among them) would otherwise stay open in the program for as long as it runs.
void CloseOnExecAbove2(int keep) {
    const auto mark = [](unsigned first, unsigned last) {
        if (first > last) return;
        if (syscall(SYS_close_range, first, last, CLOSE_RANGE_CLOEXEC) == 0) return;
        // Kernels before 5.11 know no CLOSE_RANGE_CLOEXEC: one call a descriptor, up to the limit.
        rlimit limit{};
        const unsigned end = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < RLIM_INFINITY
                                 ? static_cast<unsigned>(std::min<rlim_t>(limit.rlim_cur, 1u << 20))
                                 : 1u << 16;
        for (unsigned fd = first; fd <= last && fd < end; ++fd) fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    };
    if (keep > 2) {
        mark(3, static_cast<unsigned>(keep) - 1);
        mark(static_cast<unsigned>(keep) + 1, ~0u);
    } else {
        mark(3, ~0u);
    }
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& args, std::string& error, const std::string& output, int pass,
                         int passAs) {
    Kill();
    static const bool atExit = std::atexit(KillEveryGroup) == 0;
    (void)atExit;
    if (args.empty()) {
        error = "no program";
        return false;
    }
    // Everything the child needs is made before the fork: between fork and exec only calls that
    // are safe in a copy of a process that may hold other threads' locks.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int inError = errno;
    const int out = in < 0 ? -1 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int outError = errno;
    // Closed by the exec, or given the reason it failed: until then the child shares every
    // descriptor of the test (a lock among them), so Start returns only once it has gone.
    int execed[2] = {-1, -1};
    if (in < 0 || out < 0 || pipe2(execed, O_CLOEXEC) != 0) {
        error = in < 0 ? std::string("/dev/null: ") + std::strerror(inError)
                : out < 0 ? output + ": " + std::strerror(outError)
                          : std::string("pipe2: ") + std::strerror(errno);
        for (int fd : {in, out, execed[0], execed[1]})
            if (fd >= 0) close(fd);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the test died before the line above took effect
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        if (pass >= 0 && pass != passAs) dup2(pass, passAs);
        if (pass >= 0 && pass == passAs) fcntl(passAs, F_SETFD, 0);
        CloseOnExecAbove2(pass >= 0 ? passAs : -1);
        execvp(argv[0], argv.data());
        const int execError = errno;
        (void)!write(execed[1], &execError, sizeof execError);
        _exit(127);
    }
    const int forkError = errno;
    for (int fd : {in, out, execed[1]}) close(fd);
    if (child < 0) {
        close(execed[0]);
        error = std::string("fork: ") + std::strerror(forkError);
        return false;
    }
    int execError = 0;
    ssize_t got = 0;
    while ((got = read(execed[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(execed[0]);
    if (got > 0) {
        waitpid(child, nullptr, 0);
        error = args[0] + ": " + std::strerror(execError);
        return false;
    }
    pid_ = child;
    starter_ = parent;
    Running()[child] = parent;
    return true;
}

std::optional<int> ChildProcess::Wait(double seconds) {
    if (!Mine()) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) {
            // Whatever it started goes with it, while its group still has its number: the program
            // is reaped only after.
            kill(-pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            Running().erase(pid_);
            pid_ = 0;
            return ExitCode(status);
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void ChildProcess::Signal(int signal) const {
    if (Mine()) kill(-pid_, signal);
}

void ChildProcess::Kill() {
    if (!Mine()) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    Running().erase(pid_);
    pid_ = 0;
}

}  // namespace plmtest

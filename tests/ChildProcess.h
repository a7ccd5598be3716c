#pragma once
// A program a test starts (the game, an X server, a window manager, a helper) that never
// outlives the test, however the test ends, and never holds the test's output: ctest reads a
// test's output until every process holding it has closed it, so a program left running with it
// would keep ctest waiting until its time limit.
//
// The program runs in a process group of its own, with standard input from /dev/null, its
// output into a file, and no other descriptor of the test's but the one passed on. Its group is killed when the object goes (a test's end, a failed assertion,
// an exception), at exit() (the X library's default error handler ends a program so), and the
// kernel kills the program when the thread that started it dies (ctest's kill at its time limit):
// start programs from the test's main thread.
#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace plmtest {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `args` (args[0] is looked up on PATH unless it holds a slash), ending the program
    // this object ran before. Standard output and error go to `output`, made anew; the descriptor
    // `pass`, when given, is passed on as descriptor `passAs`. False with the reason in `error`.
    bool Start(const std::vector<std::string>& args, std::string& error, const std::string& output = "/dev/null",
               int pass = -1, int passAs = -1);
    pid_t Pid() const { return pid_; }
    // The exit code (128 + the signal when a signal ended it) once the program has ended within
    // `seconds`, what is left of its group killed; nullopt while it runs, or when none was started.
    std::optional<int> Wait(double seconds);
    // Sends `signal` to the program's group.
    void Signal(int signal) const;
    // Kills the program's group at once and waits for the program.
    void Kill();

private:
    // Whether a program runs that this process started (a copy made by fork() holds the object
    // too, and leaves the program alone).
    bool Mine() const { return pid_ > 0 && starter_ == getpid(); }

    pid_t pid_ = 0;
    pid_t starter_ = 0;
};

}  // namespace plmtest

#pragma once
// Internal to SoftwareDevice: a small pool of worker threads for the drawing of a frame. The
// device opens a session with a task function that does one piece of work and says whether it
// found any, and with the number of threads the session is worth; each of the session's workers
// calls the task until it finds none, then sleeps until the device reports more work (Wake) or
// ends the session (Finish), in which the calling thread works too until all is done. Workers
// left out of a session are not woken at all. Nothing outside the device ever sees a thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plm::platform {

class RasterThreads {
public:
    explicit RasterThreads(int threads);  // threads counts the caller; 1: no workers
    ~RasterThreads();
    RasterThreads(const RasterThreads&) = delete;
    RasterThreads& operator=(const RasterThreads&) = delete;

    int Threads() const { return int(workers_.size()) + 1; }

    // Opens a session on `threads` threads, the caller counted (at most Threads()): the workers
    // taking part call task() while it returns true. task stays in use until Finish returns.
    void Start(const std::function<bool()>& task, int threads);
    // There is new work for the session's task (from any thread).
    void Wake();
    // The caller calls task() too until done() holds, then ends the session; returns once no
    // worker is inside task() any more. Also without a session: the caller does it all.
    void Finish(const std::function<bool()>& task, const std::function<bool()>& done);

private:
    struct Worker {
        std::thread thread;
        std::condition_variable wake;
    };
    void Work(Worker& self, int index);
    // Wakes the workers of the mask (bit i: worker i); the caller holds mutex_.
    void Notify(uint32_t mask);

    std::vector<std::unique_ptr<Worker>> workers_;
    std::mutex mutex_;
    std::condition_variable progress_;
    const std::function<bool()>* task_ = nullptr;
    // Moves on with every Start and Wake. Wake changes it without the mutex and takes the mutex
    // to notify only when a worker of the session sleeps: a worker marks itself asleep before it
    // checks the generation, so either the worker sees the new generation or Wake sees the mark.
    std::atomic<unsigned> generation_ = 0;
    std::atomic<uint32_t> asleep_ = 0;   // bit i: worker i waits
    std::atomic<uint32_t> members_ = 0;  // bit i: worker i takes part in the session
    std::atomic<bool> session_ = false;
    int inside_ = 0;  // workers inside task()
    bool stop_ = false;
};

}  // namespace plm::platform

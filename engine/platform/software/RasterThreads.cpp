#include "platform/software/RasterThreads.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace plm::platform {

RasterThreads::RasterThreads(int threads) {
    // A system that refuses another thread leaves fewer workers, not an exception from the
    // device's constructor (and the started workers joinable in a half-built object). The
    // workers' bits fit a 32-bit mask.
    threads = std::min(threads, 32);
    workers_.reserve(size_t(std::max(threads - 1, 0)));
    try {
        for (int i = 1; i < threads; ++i) {
            workers_.push_back(std::make_unique<Worker>());
            Worker& w = *workers_.back();
            w.thread = std::thread([this, &w, i] { Work(w, i - 1); });
        }
    } catch (const std::exception&) {
        if (!workers_.empty() && !workers_.back()->thread.joinable()) workers_.pop_back();
    }
}

RasterThreads::~RasterThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        Notify(~0u);
    }
    for (auto& w : workers_) w->thread.join();
}

void RasterThreads::Notify(uint32_t mask) {
    for (size_t i = 0; i < workers_.size(); ++i)
        if (mask & (1u << i)) workers_[i]->wake.notify_one();
}

void RasterThreads::Start(const std::function<bool()>& task, int threads) {
    const int workers = std::clamp(threads - 1, 0, int(workers_.size()));
    if (workers == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    members_ = (workers == 32) ? ~0u : (1u << workers) - 1;
    session_ = true;
    ++generation_;
    Notify(members_);
}

void RasterThreads::Wake() {
    if (!session_) return;
    ++generation_;
    // Mid-frame the workers are mostly busy: then no lock and no system call.
    const uint32_t sleepers = asleep_ & members_;
    if (sleepers == 0) return;
    // A sleeper that saw the old generation holds the mutex until it waits: then it hears this.
    std::lock_guard<std::mutex> lock(mutex_);
    Notify(sleepers);
}

void RasterThreads::Finish(const std::function<bool()>& task, const std::function<bool()>& done) {
    while (!done()) {
        if (task()) continue;
        // Everything left is in other threads' hands: wait for one of them to finish a piece
        // (the timeout only covers a report that came between the two calls).
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.wait_for(lock, std::chrono::microseconds(200));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    session_ = false;
    progress_.wait(lock, [this] { return inside_ == 0; });
    task_ = nullptr;
    members_ = 0;
}

void RasterThreads::Work(Worker& self, int index) {
    const uint32_t bit = 1u << index;
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        asleep_ |= bit;
        self.wake.wait(lock, [&] { return stop_ || (session_ && (members_ & bit) && generation_ != seen); });
        asleep_ &= ~bit;
        if (stop_) return;
        seen = generation_;
        const std::function<bool()>& task = *task_;
        ++inside_;
        lock.unlock();
        while (task()) progress_.notify_all();
        lock.lock();
        --inside_;
        progress_.notify_all();
    }
}

}  // namespace plm::platform

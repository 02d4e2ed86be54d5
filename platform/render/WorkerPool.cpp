#include "platform/render/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform::render {

namespace {

constexpr int MOST_THREADS = 256;

// The cores this process may run on (a benchmark pinned to one core gets one), else all of them.
int cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace

int WorkerPool::threadsFromEnvironment() {
    const char* value = std::getenv("VELDER_RENDER_THREADS");
    if (!value || !*value) return std::min(cores(), MOST_THREADS);
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    if (*end != '\0' || n < 1 || n > MOST_THREADS) return std::min(cores(), MOST_THREADS);
    return int(n);
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(threadsFromEnvironment());
    return pool;
}

WorkerPool::WorkerPool(int threads) : threads_(std::clamp(threads, 1, MOST_THREADS)) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::resize(int threads) {
    stop();
    threads_ = std::clamp(threads, 1, MOST_THREADS);
}

void WorkerPool::start() {
    stopping_ = false;
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { work(); });
}

void WorkerPool::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void WorkerPool::run(int count, Job job, void* context) {
    if (count <= 0) return;
    if (threads_ == 1 || count == 1) {
        for (int i = 0; i < count; ++i) job(context, i);
        return;
    }
    if (workers_.empty()) start();
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        unfinished_ = count;
        ++generation_;
    }
    // The asking thread takes jobs too: one worker fewer than jobs is woken.
    for (int i = std::min<int>(count - 1, int(workers_.size())); i > 0; --i) wake_.notify_one();
    const int ran = takeJobs();
    std::unique_lock lock(mutex_);
    unfinished_ -= ran;
    // Workers still inside the batch may yet read it: the next batch waits for them.
    done_.wait(lock, [this] { return unfinished_ == 0 && active_ == 0; });
}

int WorkerPool::takeJobs() {
    int ran = 0;
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_; ++ran) job_(context_, i);
    return ran;
}

void WorkerPool::work() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // A worker that wakes after every job was taken stays out, so a finished batch has no latecomers.
        if (next_.load(std::memory_order_relaxed) >= count_) continue;
        ++active_;
        lock.unlock();
        const int ran = takeJobs();
        lock.lock();
        unfinished_ -= ran;
        --active_;
        if (unfinished_ == 0 && active_ == 0) done_.notify_one();
    }
}

}  // namespace platform::render

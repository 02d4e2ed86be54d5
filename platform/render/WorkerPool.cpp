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
    const uint32_t now = generation_.load();
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, now] { work(now); });
}

void WorkerPool::stop() {
    stopping_ = true;
    generation_.fetch_add(1);
    generation_.notify_all();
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
    // No worker is inside a batch: the last one waited for them all to leave.
    job_ = job;
    context_ = context;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    unfinished_.store(count, std::memory_order_relaxed);
    closed_.store(false);
    generation_.fetch_add(1);
    // The asking thread takes jobs too: one worker fewer than jobs is woken.
    if (count - 1 >= int(workers_.size()))
        generation_.notify_all();
    else
        for (int i = 1; i < count; ++i) generation_.notify_one();
    takeJobs();
    for (int left; (left = unfinished_.load(std::memory_order_acquire)) != 0;) unfinished_.wait(left);
    // Workers woken late stay out; those inside finish their last look at the batch before the next is written.
    closed_.store(true);
    for (int inside; (inside = active_.load()) != 0;) active_.wait(inside);
}

void WorkerPool::takeJobs() {
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) {
        job_(context_, i);
        if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) unfinished_.notify_one();
    }
}

void WorkerPool::work(uint32_t seen) {
    for (;;) {
        generation_.wait(seen);
        if (stopping_) return;
        seen = generation_.load();
        active_.fetch_add(1);
        // Counted in before looking: a batch still open under the generation seen may be read.
        if (generation_.load() == seen && !closed_.load()) takeJobs();
        if (active_.fetch_sub(1) == 1) active_.notify_one();
    }
}

}  // namespace platform::render

#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform::render {

// Threads that share out a batch of jobs with the thread that asks: the renderer's bands. The workers are
// started on the first batch and sleep between batches; a batch wakes only as many as it has jobs for.
// Jobs read plain data (recorded commands and pixel buffers), never reference-counted objects.
class WorkerPool {
public:
    // The process's pool: VELDER_RENDER_THREADS threads in all (the asking thread counts), by default as many
    // as the cores this process may run on. With 1 every job runs on the asking thread and no worker starts.
    static WorkerPool& shared();
    // The number VELDER_RENDER_THREADS asks for, or the default when it is unset or not a number from 1 to 256.
    static int threadsFromEnvironment();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads that run a batch, the asking one included.
    int threads() const { return threads_; }
    // Changes that number (at least 1); the workers start again on the next batch. Not during a batch.
    void resize(int threads);

    // Runs job(0) … job(count − 1) on the workers and the calling thread, in any order and at once; returns
    // when every one has finished.
    template <class F>
    void run(int count, F&& job) {
        run(
            count, [](void* f, int i) { (*static_cast<std::remove_reference_t<F>*>(f))(i); }, &job);
    }

private:
    using Job = void (*)(void* context, int index);
    void run(int count, Job job, void* context);
    void start();
    void stop();
    void work();
    // Runs jobs of the current batch until none is left; returns how many it ran.
    int takeJobs();

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    // The current batch, written under the mutex before its generation is announced.
    uint64_t generation_ = 0;
    Job job_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};  // the next job to take
    int unfinished_ = 0;        // jobs not yet done
    int active_ = 0;            // workers inside the batch
    bool stopping_ = false;
};

}  // namespace platform::render

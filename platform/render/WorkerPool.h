#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform::render {

// Threads that share out a batch of jobs with the thread that asks: the renderer's bands. The workers are
// started on the first batch and sleep between batches (on a futex, through std::atomic's wait); a batch wakes
// only as many as it has jobs for, and nothing is locked on the way.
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
    void work(uint32_t seen);
    // Runs jobs of the current batch until none is left.
    void takeJobs();

    int threads_;
    std::vector<std::thread> workers_;
    // The current batch, written while no worker is inside a batch, then announced by a new generation.
    // Workers sleep on the generation; a worker counts itself active before it reads the batch, and stays
    // out once the batch is closed, so the next batch is written only when no worker can read it.
    Job job_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;
    std::atomic<uint32_t> generation_{0};
    std::atomic<bool> closed_{true};
    std::atomic<bool> stopping_{false};
    std::atomic<int> next_{0};        // the next job to take
    std::atomic<int> unfinished_{0};  // jobs not yet done
    std::atomic<int> active_{0};      // workers inside the batch
};

}  // namespace platform::render

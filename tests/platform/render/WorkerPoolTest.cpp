#include "platform/render/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

using platform::render::WorkerPool;

// Every job runs once, whatever the number of jobs against the number of threads, batch after batch.
TEST(WorkerPoolTest, EachJobRunsOnceInEveryBatch) {
    struct Case {
        int threads, jobs;
    };
    for (Case c : {Case{1, 5}, Case{2, 1}, Case{3, 2}, Case{4, 4}, Case{8, 3}, Case{8, 64}}) {
        WorkerPool pool(c.threads);
        for (int batch = 0; batch < 20; ++batch) {
            std::vector<std::atomic<int>> runs(size_t(c.jobs));
            pool.run(c.jobs, [&](int i) { runs[size_t(i)].fetch_add(1); });
            for (int i = 0; i < c.jobs; ++i)
                ASSERT_EQ(runs[size_t(i)].load(), 1) << c.threads << " threads, job " << i << ", batch " << batch;
        }
    }
}

// One thread runs every job itself; more share them out, the calling thread among them.
TEST(WorkerPoolTest, JobsRunOnTheCallingThreadAndTheWorkers) {
    const std::thread::id caller = std::this_thread::get_id();
    WorkerPool alone(1);
    std::set<std::thread::id> seen;
    alone.run(6, [&](int) { seen.insert(std::this_thread::get_id()); });
    EXPECT_EQ(seen, std::set<std::thread::id>{caller});

    WorkerPool pool(4);
    std::atomic<int> waiting{0};
    std::vector<std::thread::id> ids(4);
    // Each job waits for the other three, so four threads must run them at once.
    pool.run(4, [&](int i) {
        ids[size_t(i)] = std::this_thread::get_id();
        waiting.fetch_add(1);
        while (waiting.load() < 4) std::this_thread::yield();
    });
    EXPECT_EQ(std::set<std::thread::id>(ids.begin(), ids.end()).size(), 4u);
    EXPECT_NE(std::find(ids.begin(), ids.end(), caller), ids.end());
}

TEST(WorkerPoolTest, ResizingChangesTheThreadsOfLaterBatches) {
    WorkerPool pool(2);
    std::atomic<int> sum{0};
    pool.run(10, [&](int i) { sum += i; });
    for (int threads : {6, 1, 3}) {
        pool.resize(threads);
        EXPECT_EQ(pool.threads(), threads);
        pool.run(10, [&](int i) { sum += i; });
    }
    EXPECT_EQ(sum.load(), 4 * 45);
    pool.resize(0);
    EXPECT_EQ(pool.threads(), 1);
}

// The variable names the number of threads in all; anything that is not a number from 1 up gives the default,
// the cores this process may use.
TEST(WorkerPoolTest, TheEnvironmentSetsTheNumberOfThreads) {
    const char* old = std::getenv("VELDER_RENDER_THREADS");
    const std::string kept = old ? old : "";
    unsetenv("VELDER_RENDER_THREADS");
    const int cores = WorkerPool::threadsFromEnvironment();
    EXPECT_GE(cores, 1);
    struct Case {
        const char* value;
        int threads;
    };
    for (Case c : {Case{"1", 1}, Case{"8", 8}, Case{"3", 3}, Case{"0", cores}, Case{"-2", cores}, Case{"many", cores},
                   Case{"4x", cores}, Case{"", cores}, Case{"100000", cores}}) {
        setenv("VELDER_RENDER_THREADS", c.value, 1);
        EXPECT_EQ(WorkerPool::threadsFromEnvironment(), c.threads) << '"' << c.value << '"';
    }
    if (old)
        setenv("VELDER_RENDER_THREADS", kept.c_str(), 1);
    else
        unsetenv("VELDER_RENDER_THREADS");
}

#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

// A first-in, first-out queue between threads: one side adds, the other takes, waiting for a
// message or not. Its lock is the only synchronisation the two sides share.
template <class T>
class MessageQueue {
public:
    void add(T message) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            messages_.push_back(std::move(message));
        }
        ready_.notify_one();
    }

    // The oldest message, waiting until there is one.
    T pop() {
        std::unique_lock<std::mutex> hold(mutex_);
        ready_.wait(hold, [this] { return !messages_.empty(); });
        T message = std::move(messages_.front());
        messages_.pop_front();
        return message;
    }

    // The oldest message; absent at once when there is none.
    std::optional<T> tryPop() {
        std::lock_guard<std::mutex> hold(mutex_);
        if (messages_.empty()) return std::nullopt;
        T message = std::move(messages_.front());
        messages_.pop_front();
        return message;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> messages_;
};

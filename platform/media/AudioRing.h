#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

namespace platform {

// Stereo frames passed from one writer thread to one reader thread without locks.
class AudioRing {
public:
    // `capacity` is rounded up to a power of two.
    explicit AudioRing(size_t capacity) {
        size_t c = 1;
        while (c < capacity) c <<= 1;
        mask_ = c - 1;
        samples_.assign(c * 2, 0.0f);
    }

    size_t capacity() const { return mask_ + 1; }
    size_t readable() const { return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed); }
    size_t writable() const {
        return capacity() - (written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
    }

    // Writer side.
    void write(const float* frames, size_t count) {
        size_t at = written_.load(std::memory_order_relaxed);
        for (size_t i = 0; i < count; ++i, ++at) {
            samples_[(at & mask_) * 2] = frames[2 * i];
            samples_[(at & mask_) * 2 + 1] = frames[2 * i + 1];
        }
        written_.store(at, std::memory_order_release);
    }

    // Reader side: frame `offset` past the read position (offset < readable()).
    const float* peek(size_t offset) const {
        return &samples_[((read_.load(std::memory_order_relaxed) + offset) & mask_) * 2];
    }
    void consume(size_t count) {
        read_.store(read_.load(std::memory_order_relaxed) + count, std::memory_order_release);
    }

private:
    std::vector<float> samples_;
    size_t mask_ = 0;
    std::atomic<size_t> written_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace platform

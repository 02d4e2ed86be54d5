#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "platform/media/ByteReader.h"

namespace platform {

// Reads a file as it goes, so that long music streams from disk.
class FileByteReader : public ByteReader {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<FileByteReader> open(const std::string& path);
    ~FileByteReader() override;

    size_t read(void* target, size_t count) override;
    bool seek(int64_t position) override;
    int64_t tell() const override { return position_; }
    int64_t size() const override { return size_; }

private:
    FileByteReader(std::FILE* file, int64_t size) : file_(file), size_(size) {}

    std::FILE* file_;
    int64_t size_;
    int64_t position_ = 0;
};

}  // namespace platform

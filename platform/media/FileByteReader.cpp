/*
 * Streams a regular file through stdio and keeps its own position count, so tell costs no system
 * call.
 */
#include "platform/media/FileByteReader.h"

#include <sys/stat.h>

namespace platform {

std::unique_ptr<FileByteReader> FileByteReader::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    // Directories open on some systems but cannot be read: only regular files qualify.
    struct stat info {};
    // A failed fstat rejects the file too; both paths close the handle before returning null.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<FileByteReader>(new FileByteReader(file, static_cast<int64_t>(info.st_size)));
}

FileByteReader::~FileByteReader() { std::fclose(file_); }

size_t FileByteReader::read(void* target, size_t count) {
    const size_t n = std::fread(target, 1, count, file_);
    // Advanced by the count fread returned, so a short read at the end keeps tell in step.
    position_ += static_cast<int64_t>(n);
    return n;
}

bool FileByteReader::seek(int64_t position) {
    if (position < 0 || position > size_) return false;
    // A failed fseeko leaves position_ as it was.
    if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
    position_ = position;
    return true;
}

}  // namespace platform

#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"

namespace platform {

// The store's own error type: a refused name, or a record that could not be written.
class SharedObjectError : public runtime::Error {
public:
    using runtime::Error::Error;
};

enum class SharedObjectFlushStatus : int32_t { FLUSHED = 0, PENDING = 1 };

// A named record kept between runs as JSON text in "<storage folder>/<localPath>/<name>.sol".
// Each flush writes a temporary file of its own that is then renamed over the old one, so an
// interrupted write never leaves half a file, and a reader or a second process flushing the same
// slot finds one whole save or another. A missing or unreadable file reads as an empty record.
class SharedObject : public runtime::Object {
public:
    RUNTIME_CLASS(SharedObject)

    // The largest slot file read, and so written: 16 MB, far beyond the settings, scores and
    // progress a game keeps, and read at start-up in a fraction of a second.
    static constexpr uint64_t MAX_FILE_BYTES = uint64_t{16} << 20;

    // The shared object of that name; asking again gives the same object while the store is
    // open. Names and path parts may not be empty, ".", "..", nor hold "/", "\", ":" or control
    // characters, and the slot's files must be ones the file system can hold (names and path not
    // too long, no file where a folder goes): anything else raises SharedObjectError, as does a
    // slot file that is not a regular file or is larger than MAX_FILE_BYTES, which is left as it
    // is. Temporary files left by flushes that never finished are removed. `secure` is accepted
    // and not used.
    static runtime::Ref<SharedObject> getLocal(const std::string& name, const std::string& localPath = "",
                                               bool secure = false);

    // Writes the record; FLUSHED once its whole text is on disk in the slot's place. Raises
    // SharedObjectError when it cannot be written whole (text that is not UTF-8, a value that holds
    // itself or nests deeper than JSON is read, a text over MAX_FILE_BYTES, no storage folder, no
    // room, no permission); nothing is then written and the old file stays as it was.
    SharedObjectFlushStatus flush(int32_t minDiskSpace = 0);

    // Empties the record and deletes its file.
    void clear();

    runtime::Ref<runtime::Record> data;

    const std::string& name() const { return name_; }
    // The file that holds the record; empty while no storage folder is set.
    std::string path() const;

    // Forgets every shared object handed out, so the next getLocal reads from disk again.
    static void forgetAll();

    SharedObject() = default;

private:
    std::string name_;
    std::string localPath_;
};

}  // namespace platform

template <>
struct runtime::Convert<platform::SharedObjectFlushStatus> {
    static Dynamic to(platform::SharedObjectFlushStatus v) { return static_cast<int32_t>(v); }
    static platform::SharedObjectFlushStatus from(const Dynamic& v) {
        return static_cast<platform::SharedObjectFlushStatus>(v.toInt());
    }
    static platform::SharedObjectFlushStatus missing() { return platform::SharedObjectFlushStatus::FLUSHED; }
};

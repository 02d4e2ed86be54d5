#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <utility>

#include "platform/net/Storage.h"
#include "runtime/Json.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::map<std::string, runtime::Ref<SharedObject>>& opened() {
    static std::map<std::string, runtime::Ref<SharedObject>> objects;
    return objects;
}

bool safePart(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

void checkName(const std::string& name, const std::string& localPath) {
    if (!safePart(name)) throw SharedObjectError("Invalid shared object name: " + name);
    if (localPath.empty() || localPath == "/") return;
    std::string path = localPath.front() == '/' ? localPath.substr(1) : localPath;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
        if (!safePart(part)) throw SharedObjectError("Invalid shared object path: " + localPath);
}

// A flush writes a temporary file of its own beside the slot's, named "<slot file>.tmp" and six
// letters or digits, and renames it over the slot's file; two processes never write one file.
constexpr size_t kUniqueLength = 6;

std::string temporaryPrefix(const std::string& file) { return file + ".tmp"; }

size_t longestTemporary(const std::string& file) { return temporaryPrefix(file).size() + kUniqueLength; }

// Whether a name in the slot's folder is one of the slot's temporary files, or the one temporary
// "<slot file>.tmp" of earlier builds. A slot's own file ends in ".sol", so it never matches.
bool isTemporaryOf(const std::string& name, const std::string& slotFileName) {
    const std::string prefix = temporaryPrefix(slotFileName);
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string_view unique = std::string_view(name).substr(prefix.size());
    return unique.empty() ||
           (unique.size() == kUniqueLength &&
            std::all_of(unique.begin(), unique.end(), [](unsigned char c) { return std::isalnum(c); }));
}

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The longest file name the folder's file system takes, asked of the nearest folder that exists.
size_t nameMax(const fs::path& folder) {
    std::error_code ec;
    fs::path probe = folder;
    while (!probe.empty() && !fs::exists(probe, ec) && probe != probe.parent_path()) probe = probe.parent_path();
    const long max = probe.empty() ? -1 : ::pathconf(probe.c_str(), _PC_NAME_MAX);
    return max > 0 ? size_t(max) : NAME_MAX;
}

// Refuses a slot whose files the file system could not hold: names too long for it, or a folder
// of the path or the file itself already taken by something of the other kind. The latter is no
// fault of the name: it is what lies on disk.
void checkWritable(const std::string& name, const std::string& localPath, const std::string& file) {
    auto refuse = [&](const std::string& why) {
        throw SharedObjectError("Invalid shared object name: " + name + " (" + why + ")");
    };
    auto taken = [&](const std::string& why) {
        throw SharedObjectError("Cannot open shared object " + name + ": " + why);
    };
    const fs::path folder = file.empty() ? fs::path() : fs::path(file).parent_path();
    const size_t longest = nameMax(folder);
    if (longestTemporary(name + ".sol") > longest) refuse("too long for the file system");
    std::stringstream parts(localPath);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.size() > longest) refuse("path too long for the file system");
    if (file.empty()) return;
    if (longestTemporary(file) >= PATH_MAX) refuse("path too long for the file system");
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && p != p.parent_path(); p = p.parent_path())
        if (fs::exists(p, ec) && !fs::is_directory(p, ec)) taken(p.string() + " is not a folder");
    if (fs::is_directory(file, ec)) taken(file + " is a folder");
}

std::string stripSlashes(const std::string& localPath) {
    size_t b = localPath.find_first_not_of('/');
    size_t e = localPath.find_last_not_of('/');
    return b == std::string::npos ? std::string() : localPath.substr(b, e - b + 1);
}

// The slot's record as its file holds it. A missing or unreadable file, or text that is no
// record, reads as an empty record. A file that is not a regular one or is larger than
// MAX_FILE_BYTES is refused: reading it could block, never end or take all memory, and a flush
// would replace what it is.
runtime::Ref<runtime::Record> readRecord(const std::string& name, const std::string& path) {
    auto refuse = [&](const std::string& why) {
        throw SharedObjectError("Cannot read shared object " + name + ": " + path + why);
    };
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) return runtime::make<runtime::Record>();
    if (!S_ISREG(status.st_mode)) refuse(" is not a regular file");
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(file.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return runtime::make<runtime::Record>();
        // The size is checked as the file is read, so a file that grows meanwhile is bounded too.
        if (text.size() + size_t(n) > SharedObject::MAX_FILE_BYTES)
            refuse(" is larger than " + std::to_string(SharedObject::MAX_FILE_BYTES) + " bytes");
        text.append(buffer, size_t(n));
    }
    try {
        runtime::Dynamic value = runtime::parseJson(text);
        if (value.isRecord()) return value.asRecord();
    } catch (const runtime::Error&) {
        // A corrupt file reads as an empty record.
    }
    return runtime::make<runtime::Record>();
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw SharedObjectError("Cannot write shared object: " + what + " " + path + ": " + std::strerror(error));
}

// Removes the slot's temporary files that no flush holds: those of flushes that were killed, and
// that of an earlier build. A flush keeps its file locked until it is renamed, so the file of a
// flush under way in another process stays.
void removeStaleTemporaries(const std::string& file) {
    const fs::path slot(file);
    const std::string slotName = slot.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(slot.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        if (!isTemporaryOf(path.filename().string(), slotName)) continue;
        const Descriptor temporary(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (temporary.get() >= 0 && ::flock(temporary.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    }
}

// A flush's temporary file: its path, and the descriptor that holds it open and locked.
struct Temporary {
    std::string path;
    Descriptor file;
};

// A new temporary file for `file`, created and locked by this flush alone.
Temporary createTemporary(const std::string& file) {
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr uint64_t kCount = sizeof kCharacters - 1;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = temporaryPrefix(file);
        for (uint64_t bits = (uint64_t(random()) << 32) | random(); path.size() < longestTemporary(file);
             bits /= kCount)
            path += kCharacters[bits % kCount];
        Descriptor temporary(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (temporary.get() < 0 && errno == EEXIST) continue;
        if (temporary.get() < 0) fail("open", path, errno);
        if (::flock(temporary.get(), LOCK_EX) != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            fail("lock", path, error);
        }
        // Another process's start may have removed the file between its creation and the lock.
        struct stat status {};
        if (::fstat(temporary.get(), &status) == 0 && status.st_nlink > 0)
            return {std::move(path), std::move(temporary)};
    }
    fail("create a temporary file for", file, EEXIST);
}

// Writes `text` to a temporary file of its own beside `path`, syncs it and renames it over `path`,
// so that a reader finds one whole save or another.
void writeAtomically(const std::string& path, const std::string& text) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder, ec);
    if (ec) fail("folder of", path, ec.value());
    const Temporary temporary = createTemporary(path);
    auto abandon = [&](const char* what, int error) {
        ::unlink(temporary.path.c_str());
        fail(what, temporary.path, error);
    };
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(temporary.file.get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon("write", n < 0 ? errno : ENOSPC);
        written += size_t(n);
    }
    if (::fsync(temporary.file.get()) != 0) abandon("sync", errno);
    if (std::rename(temporary.path.c_str(), path.c_str()) != 0) abandon("rename", errno);
    // The rename itself lasts once the folder is synced. The save is in place either way, so a
    // folder that cannot be synced does not fail the flush.
    const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace

RUNTIME_DEFINE_CLASS(SharedObject) {
    return runtime::ClassBuilder<Self>("platform.net.SharedObject", &runtime::Object::staticClass())
        .field(RT(data))
        .method(RT(flush))
        .method(RT(clear))
        .staticFunction(RT(getLocal));
}

runtime::Ref<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath, bool) {
    checkName(name, localPath);
    std::string key = stripSlashes(localPath) + "/" + name;
    auto object = runtime::make<SharedObject>();
    object->name_ = name;
    object->localPath_ = stripSlashes(localPath);
    std::string file = object->path();
    checkWritable(name, object->localPath_, file);
    // Flushes that never finished (their process was killed) left their temporary files behind.
    if (!file.empty()) removeStaleTemporaries(file);
    auto& objects = opened();
    if (auto it = objects.find(key); it != objects.end()) return it->second;
    object->data = file.empty() ? runtime::make<runtime::Record>() : readRecord(name, file);
    objects.emplace(key, object);
    return object;
}

std::string SharedObject::path() const {
    const std::string& folder = Storage::folder();
    if (folder.empty()) return {};
    fs::path p(folder);
    if (!localPath_.empty()) p /= localPath_;
    return (p / (name_ + ".sol")).string();
}

SharedObjectFlushStatus SharedObject::flush(int32_t) {
    std::string file = path();
    if (file.empty()) throw SharedObjectError("Cannot write shared object " + name_ + ": no storage folder");
    removeStaleTemporaries(file);
    std::string text;
    try {
        text = runtime::toJson(runtime::Dynamic(data ? data : runtime::make<runtime::Record>()), 1);
    } catch (const runtime::Error& e) {
        throw SharedObjectError("Cannot write shared object " + name_ + ": " + e.message());
    }
    if (text.size() > MAX_FILE_BYTES)
        throw SharedObjectError("Cannot write shared object " + name_ + ": its text is " + std::to_string(text.size()) +
                                " bytes, more than the " + std::to_string(MAX_FILE_BYTES) + " bytes a slot reads back");
    writeAtomically(file, text);
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
    if (data) data->clear();
    std::string file = path();
    if (!file.empty()) std::remove(file.c_str());
}

void SharedObject::forgetAll() { opened().clear(); }

}  // namespace platform

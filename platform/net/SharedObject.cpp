#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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

// The temporary file that a flush writes before renaming it over the slot's file.
std::string temporaryOf(const std::string& file) { return file + ".tmp"; }

// The longest file name the folder's file system takes, asked of the nearest folder that exists.
size_t nameMax(const fs::path& folder) {
    std::error_code ec;
    fs::path probe = folder;
    while (!probe.empty() && !fs::exists(probe, ec) && probe != probe.parent_path()) probe = probe.parent_path();
    const long max = probe.empty() ? -1 : ::pathconf(probe.c_str(), _PC_NAME_MAX);
    return max > 0 ? size_t(max) : NAME_MAX;
}

// Refuses a slot whose files the file system could not hold: names too long for it, or a folder
// of the path or the file itself already taken by something of the other kind.
void checkWritable(const std::string& name, const std::string& localPath, const std::string& file) {
    auto refuse = [&](const std::string& why) {
        throw SharedObjectError("Invalid shared object name: " + name + " (" + why + ")");
    };
    const fs::path folder = file.empty() ? fs::path() : fs::path(file).parent_path();
    const size_t longest = nameMax(folder);
    if (temporaryOf(name + ".sol").size() > longest) refuse("too long for the file system");
    std::stringstream parts(localPath);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.size() > longest) refuse("path too long for the file system");
    if (file.empty()) return;
    if (temporaryOf(file).size() >= PATH_MAX) refuse("path too long for the file system");
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && p != p.parent_path(); p = p.parent_path())
        if (fs::exists(p, ec) && !fs::is_directory(p, ec)) refuse(p.string() + " is not a folder");
    if (fs::is_directory(file, ec)) refuse(file + " is a folder");
}

std::string stripSlashes(const std::string& localPath) {
    size_t b = localPath.find_first_not_of('/');
    size_t e = localPath.find_last_not_of('/');
    return b == std::string::npos ? std::string() : localPath.substr(b, e - b + 1);
}

runtime::Ref<runtime::Record> readRecord(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        try {
            runtime::Dynamic value = runtime::parseJson(text.str());
            if (value.isRecord()) return value.asRecord();
        } catch (const runtime::Error&) {
            // A corrupt file reads as an empty record.
        }
    }
    return runtime::make<runtime::Record>();
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw SharedObjectError("Cannot write shared object: " + what + " " + path + ": " + std::strerror(error));
}

// Writes `text` to a temporary file beside `path`, syncs it and renames it over `path`.
void writeAtomically(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) fail("folder of", path, ec.value());
    const std::string temporary = temporaryOf(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("open", temporary, errno);
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temporary.c_str());
            fail("write", temporary, error);
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail("sync", temporary, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail("rename", temporary, error);
    }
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
    // A flush that never finished (the process was killed) left its temporary file behind.
    if (!file.empty()) ::unlink(temporaryOf(file).c_str());
    auto& objects = opened();
    if (auto it = objects.find(key); it != objects.end()) return it->second;
    object->data = file.empty() ? runtime::make<runtime::Record>() : readRecord(file);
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
    ::unlink(temporaryOf(file).c_str());
    std::string text;
    try {
        text = runtime::toJson(runtime::Dynamic(data ? data : runtime::make<runtime::Record>()), 1);
    } catch (const runtime::Error& e) {
        throw SharedObjectError("Cannot write shared object " + name_ + ": " + e.message());
    }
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

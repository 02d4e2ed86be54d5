/*
 * Serves assets by identifier from two sources: embedded classes listed in the constructor, and
 * file paths with types that loadManifest adds. An identifier with a class never takes a path. The
 * get methods build each object on the caller's thread. Each load pushes a Pending entry and a
 * Work closure together; one background thread runs the Work closures in order and posts one
 * Result each. poll, pumped by the event loop, pairs each Result with the front Pending entry,
 * runs Finish where there is one, and hands the value or null to the handler; the loaded and
 * loading counters decide when poll stops the thread.
 */
#include "game/DefaultAssetLibrary.h"

#include <deque>
#include <filesystem>
#include <thread>
#include <utility>

#include "game/EmbeddedAssets.h"
#include "game/MessageQueue.h"
#include "platform/events/EventLoop.h"
#include "platform/net/URLRequest.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "velder/util/RuntimeConverts.h"

using platform::AssetType;
using runtime::Ref;

// Both counters are changed on the main thread only, by queue and poll. poll keeps the worker
// alive while loaded is behind loading.
int32_t DefaultAssetLibrary::loaded = 0;
int32_t DefaultAssetLibrary::loading = 0;

// The worker thread and what passes between it and the main thread. Only the two queues are
// shared; `pending` (the handlers, with the library when a load finishes on the main thread) and
// `thread` belong to the main thread.
struct DefaultAssetLibrary::Worker {
    struct Result {
        Ref<runtime::Object> value;
        std::optional<std::string> error;
    };
    // There is one entry per queued load, in the order its Work was queued. A single worker
    // answers the queue in that order, so the front entry always belongs to the next Result.
    struct Pending {
        std::string id;
        Finish finish;
        HandOver handOver;
    };

    // Absent: the worker ends.
    MessageQueue<std::optional<Work>> incoming;
    MessageQueue<Result> results;
    std::deque<Pending> pending;
    std::thread thread;

    // A worker still running at exit ends after the work it was given.
    ~Worker() { stop(); }
    // The thread is joinable only between poll starting it and this join, so a second call returns
    // at once. The absent entry lands behind any work still queued, so that work finishes before
    // the thread ends.
    void stop() {
        if (!thread.joinable()) return;
        incoming.add(std::nullopt);
        thread.join();
    }
};

// A function-local static: it is built on first use and destroyed at exit, when its destructor
// stops any thread still running.
DefaultAssetLibrary::Worker& DefaultAssetLibrary::worker() {
    static Worker running;
    return running;
}

DefaultAssetLibrary::DefaultAssetLibrary() {
    // Once per process: every pass of the event loop polls for results.
    static const int pump = platform::EventLoop::addPump(&DefaultAssetLibrary::poll);
    (void)pump;
    platform::Font::registerFont(Asset_velder_fonts_nokiafc22_ttf::staticClass());
    platform::Font::registerFont(Asset_velder_fonts_monsterrat_ttf::staticClass());
    struct Row {
        const char* id;
        AssetType type;
        const runtime::ClassInfo& cls;
    };
    // Each identifier here must match its class's asset list in EmbeddedAssets.h. The type given
    // here is what exists, list and getSound read.
    const Row rows[] = {
        {"assets/data/data-goes-here.txt", AssetType::TEXT, Asset_assets_data_data_goes_here_txt::staticClass()},
        {"assets/images/bug.png", AssetType::IMAGE, Asset_assets_images_bug_png::staticClass()},
        {"assets/images/images-go-here.txt", AssetType::TEXT, Asset_assets_images_images_go_here_txt::staticClass()},
        {"assets/images/logo.png", AssetType::IMAGE, Asset_assets_images_logo_png::staticClass()},
        {"assets/images/star.png", AssetType::IMAGE, Asset_assets_images_star_png::staticClass()},
        {"assets/music/music-goes-here.txt", AssetType::TEXT, Asset_assets_music_music_goes_here_txt::staticClass()},
        {"assets/music/powerhouse.ogg", AssetType::MUSIC, Asset_assets_music_powerhouse_ogg::staticClass()},
        {"assets/sounds/sounds-go-here.txt", AssetType::TEXT, Asset_assets_sounds_sounds_go_here_txt::staticClass()},
        {"velder/sounds/beep.ogg", AssetType::SOUND, Asset_velder_sounds_beep_ogg::staticClass()},
        {"velder/sounds/velder.ogg", AssetType::SOUND, Asset_velder_sounds_velder_ogg::staticClass()},
        {"velder/fonts/nokiafc22.ttf", AssetType::FONT, Asset_velder_fonts_nokiafc22_ttf::staticClass()},
        {"velder/fonts/monsterrat.ttf", AssetType::FONT, Asset_velder_fonts_monsterrat_ttf::staticClass()},
        {"velder/images/ui/button.png", AssetType::IMAGE, Asset_velder_images_ui_button_png::staticClass()},
        {"velder/images/logo/default.png", AssetType::IMAGE, Asset_velder_images_logo_default_png::staticClass()},
    };
    for (const Row& row : rows) {
        className[row.id] = &row.cls;
        type[row.id] = row.type;
    }
}

template <class T>
Ref<T> DefaultAssetLibrary::instanceOf(const runtime::ClassInfo* cls) {
    if (!cls) return nullptr;
    // Refused before it is made: a class of another kind (a sound) would start work of its own,
    // and on the loading worker that would reach the main thread's objects.
    if (!cls->isSubclassOf(T::staticClass())) throw runtime::Error("Invalid Cast");
    // create() gets no arguments here, so each class builds from the defaults in its registration.
    // For an embedded image that is a 0×0 base, which its constructor replaces with the decoded
    // resource.
    return runtime::cast<T>(cls->create());
}

const runtime::ClassInfo* DefaultAssetLibrary::classOf(const std::string& id) const {
    auto found = className.find(id);
    return found == className.end() ? nullptr : found->second;
}

std::optional<std::string> DefaultAssetLibrary::pathOf(const std::string& id) const {
    auto found = path.find(id);
    if (found == path.end()) return std::nullopt;
    return found->second;
}

// Reads only the type table, so an identifier found in neither the constructor's rows nor the
// manifest is never reported as existing.
bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> wanted) {
    auto found = type.find(id);
    return found != type.end() && platform::assetTypeAnswers(found->second, wanted);
}

namespace {

// The path, once it is known to name a regular file of at most MAX_FILE_BYTES; a path that names
// nothing goes on to the reader, which answers for it as for any file it cannot open.
std::string readableFile(const std::string& path) {
    // The error_code overloads keep a missing path from throwing here: status then reports
    // not_found, and the path goes on unchanged.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return path;
    if (!std::filesystem::is_regular_file(status)) throw runtime::Error("Asset file is not a regular file: " + path);
    // The cap is 268,435,456 bytes, so a 300 MB file throws. A failing file_size returns
    // uintmax_t(-1), which is over the cap and throws the same way.
    if (std::filesystem::file_size(path, error) > DefaultAssetLibrary::MAX_FILE_BYTES)
        throw runtime::Error("Asset file is larger than " + std::to_string(DefaultAssetLibrary::MAX_FILE_BYTES) +
                             " bytes: " + path);
    return path;
}

}  // namespace

// Without a class an identifier falls back to its file path; with no path either there is
// nothing to load, and the answer is null.
Ref<platform::BitmapData> DefaultAssetLibrary::bitmapDataFrom(const std::string& id, const runtime::ClassInfo* cls,
                                                              const std::optional<std::string>& file) {
    // Either branch can throw: instanceOf on a class of another kind, or readableFile on a bad
    // file.
    if (cls) return instanceOf<platform::BitmapData>(cls);
    return file ? platform::BitmapData::load(readableFile(*file), id) : nullptr;
}

Ref<platform::ByteArray> DefaultAssetLibrary::bytesFrom(const runtime::ClassInfo* cls,
                                                        const std::optional<std::string>& file) {
    if (cls) return instanceOf<platform::ByteArray>(cls);
    return file ? platform::ByteArray::readFile(readableFile(*file)) : nullptr;
}

Ref<platform::BitmapData> DefaultAssetLibrary::getBitmapData(const std::string& id) {
    return bitmapDataFrom(id, classOf(id), pathOf(id));
}

Ref<platform::ByteArray> DefaultAssetLibrary::getBytes(const std::string& id) {
    return bytesFrom(classOf(id), pathOf(id));
}

Ref<platform::Font> DefaultAssetLibrary::getFont(const std::string& id) {
    auto found = className.find(id);
    if (found != className.end()) {
        platform::Font::registerFont(*found->second);
        return instanceOf<platform::Font>(found->second);
    }
    auto file = pathOf(id);
    // A path font goes through readableFile, so its size and file kind are checked before the font
    // is built.
    return file ? decoded(runtime::make<platform::Font>(readableFile(*file)), id) : nullptr;
}

Ref<platform::Sound> DefaultAssetLibrary::soundFrom(const std::string& id, const runtime::ClassInfo* cls,
                                                    const std::optional<std::string>& file, bool music) {
    // Runs only on the main thread, either directly from getMusic and getSound or from a load's
    // Finish closure. Unlike instanceOf, this makes the object before checking its kind.
    if (cls) {
        // An embedded sound class takes the music flag as its third argument.
        Ref<platform::Sound> sound = runtime::cast<platform::Sound>(cls->create({nullptr, nullptr, music}));
        if (!sound) throw runtime::Error("Invalid Cast");
        return decoded(sound, id, music);
    }
    if (!file) return nullptr;
    return decoded(
        runtime::make<platform::Sound>(runtime::make<platform::URLRequest>(readableFile(*file)), nullptr, music), id,
        music);
}

Ref<platform::Sound> DefaultAssetLibrary::getMusic(const std::string& id) {
    return soundFrom(id, classOf(id), pathOf(id), true);
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) { return pathOf(id); }

Ref<platform::Sound> DefaultAssetLibrary::getSound(const std::string& id) {
    auto found = type.find(id);
    // The flag follows the type table: getSound on "assets/music/powerhouse.ogg", which is typed
    // MUSIC above, still gets music handling.
    return soundFrom(id, classOf(id), pathOf(id), found != type.end() && found->second == AssetType::MUSIC);
}

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> wanted) {
    std::vector<std::string> ids;
    // The map is unordered, so the identifiers come in no set order. An absent type lists every
    // identifier.
    for (const auto& [id, kind] : type)
        if (!wanted || exists(id, wanted)) ids.push_back(id);
    return ids;
}

namespace {

// The handler's side of a load: the object as the handler's kind; nothing without a handler.
template <class T>
std::function<void(const Ref<runtime::Object>&)> handing(runtime::Function<void(Ref<T>)> handler) {
    return [handler = std::move(handler)](const Ref<runtime::Object>& value) {
        if (handler) handler(runtime::cast<T>(value));
    };
}

}  // namespace

// Main thread only. Pending and incoming grow in the same call, which keeps them paired, and
// raising loading makes the next poll start the worker if none is running.
void DefaultAssetLibrary::queue(const std::string& id, Work work, Finish finish, HandOver handOver) {
    Worker& w = worker();
    w.pending.push_back({id, std::move(finish), std::move(handOver)});
    w.incoming.add(std::move(work));
    ++loading;
}

// The lookups happen at queue time, so a manifest loaded after this call does not affect this
// load.
void DefaultAssetLibrary::loadBitmapData(const std::string& id,
                                         runtime::Function<void(Ref<platform::BitmapData>)> handler) {
    // The worker gets the class and the path, not the tables, which the main thread may change.
    queue(
        id, [id, cls = classOf(id), file = pathOf(id)] { return Ref<runtime::Object>(bitmapDataFrom(id, cls, file)); },
        nullptr, handing(std::move(handler)));
}

void DefaultAssetLibrary::loadBytes(const std::string& id, runtime::Function<void(Ref<platform::ByteArray>)> handler) {
    queue(
        id, [cls = classOf(id), file = pathOf(id)] { return Ref<runtime::Object>(bytesFrom(cls, file)); }, nullptr,
        handing(std::move(handler)));
}

// Work is null here. The worker posts an empty Result only to keep this load's place in order, and
// Finish builds the font on the main thread through getFont.
void DefaultAssetLibrary::loadFont(const std::string& id, runtime::Function<void(Ref<platform::Font>)> handler) {
    Ref<DefaultAssetLibrary> self(this);
    queue(
        id, nullptr, [self, id] { return Ref<runtime::Object>(self->getFont(id)); }, handing(std::move(handler)));
}

void DefaultAssetLibrary::loadMusic(const std::string& id, runtime::Function<void(Ref<platform::Sound>)> handler) {
    Ref<DefaultAssetLibrary> self(this);
    queue(
        id, nullptr, [self, id] { return Ref<runtime::Object>(self->getMusic(id)); }, handing(std::move(handler)));
}

// Same pattern as loadFont; getSound picks the music flag from the type table when the load's turn
// comes.
void DefaultAssetLibrary::loadSound(const std::string& id, runtime::Function<void(Ref<platform::Sound>)> handler) {
    Ref<DefaultAssetLibrary> self(this);
    queue(
        id, nullptr, [self, id] { return Ref<runtime::Object>(self->getSound(id)); }, handing(std::move(handler)));
}

// Blocks in pop between items. Each item that returns or throws a std::exception posts exactly one
// Result, which keeps results paired with pending entries.
void DefaultAssetLibrary::doWork() {
    Worker& w = worker();
    for (;;) {
        std::optional<Work> work = w.incoming.pop();
        if (!work) return;
        // An error ends only this load: the main thread reports it and hands over null.
        Worker::Result result;
        try {
            // An empty Work, as for fonts and sounds, leaves the value null.
            if (*work) result.value = (*work)();
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        w.results.add(std::move(result));
    }
}

// With loading 3 and loaded 1 the thread runs. Once the last two results are handed over, loaded
// is 3, and the next pass, not this one, stops and joins the thread.
void DefaultAssetLibrary::poll() {
    Worker& w = worker();
    if (loaded >= loading) {
        w.stop();
        return;
    }
    // stop joins the thread, so after a stop joinable is false and a later load gets a new thread.
    if (!w.thread.joinable()) w.thread = std::thread(&DefaultAssetLibrary::doWork);
    // tryPop does not block, so each pass hands over every result that is ready and returns when
    // none is left.
    while (std::optional<Worker::Result> result = w.results.tryPop()) {
        ++loaded;
        // The entry is moved out before its handler runs, so a handler that queues another load
        // appends behind the rest without disturbing the pairing.
        Worker::Pending pending = std::move(w.pending.front());
        w.pending.pop_front();
        Ref<runtime::Object> value = std::move(result->value);
        std::optional<std::string> error = std::move(result->error);
        // Finish runs only for loads whose Work succeeded; an exception thrown by Finish is
        // reported the same way as a worker error.
        if (!error && pending.finish) {
            try {
                value = pending.finish();
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        if (error) {
            value = nullptr;
            runtime::trace("Warning: Could not load asset \"" + pending.id + "\" (" + *error + ")",
                           {"DefaultAssetLibrary", "__poll"});
        }
        // Reached for every result, so each handler is called exactly once, with null on any
        // error.
        pending.handOver(value);
    }
}

bool DefaultAssetLibrary::workerRunning() { return worker().thread.joinable(); }

namespace {

// An exact, case-sensitive match on the upper-case names. Anything else throws, and loadManifest
// turns that into a warning.
AssetType assetTypeNamed(const std::string& name) {
    static const std::pair<const char*, AssetType> names[] = {
        {"BINARY", AssetType::BINARY},         {"FONT", AssetType::FONT},   {"IMAGE", AssetType::IMAGE},
        {"MOVIE_CLIP", AssetType::MOVIE_CLIP}, {"MUSIC", AssetType::MUSIC}, {"SOUND", AssetType::SOUND},
        {"TEMPLATE", AssetType::TEMPLATE},     {"TEXT", AssetType::TEXT},
    };
    for (const auto& [text, value] : names)
        if (name == text) return value;
    throw runtime::Error("Unknown asset type " + name);
}

// The index is zero-based: a third record without a text "path" throws "Record 2 has no text field
// path". A non-record entry fails on its first field.
std::string textField(const Ref<runtime::Record>& record, const char* name, size_t index) {
    const runtime::Dynamic value = record ? record->get(name) : runtime::Dynamic();
    if (!value.isString())
        throw runtime::Error("Record " + std::to_string(index) + " has no text field " + std::string(name));
    return value.asString();
}

// The manifest names files beside it: an absolute path, or one that climbs out of the working
// directory, is refused rather than served.
std::string insideWorkingDirectory(const std::string& path) {
    // The check is lexical only and resolves no links: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused. The empty test comes first, so an empty path
    // never reaches normal.begin().
    const std::filesystem::path given(path);
    const std::filesystem::path normal = given.lexically_normal();
    if (path.empty() || given.has_root_path() || given.has_root_name() || *normal.begin() == "..")
        throw runtime::Error("Asset path outside the working directory: " + path);
    return path;
}

}  // namespace

void DefaultAssetLibrary::loadManifest() {
    const runtime::TracePosition position{"DefaultAssetLibrary", "loadManifest"};
    try {
        // A manifest that is not a regular file, or is over the cap, throws here and ends as the
        // warning below.
        Ref<platform::ByteArray> bytes = platform::ByteArray::readFile(readableFile("manifest"));
        if (!bytes) {
            runtime::trace("Warning: Could not load asset manifest (bytes was null)", position);
            return;
        }
        bytes->set_position(0);
        // An empty file or empty text counts as no manifest at all and leaves no warning.
        if (bytes->get_length() == 0) return;
        const std::optional<std::string> text = textOf(bytes);
        if (!text || text->empty()) return;
        const runtime::Dynamic parsed = runtime::parseJson(*text);
        if (!parsed.isArray()) throw runtime::Error("The manifest is not a list of records");
        const std::vector<runtime::Dynamic> records = parsed.asArray()->items;
        // All three fields are checked before path and type are written, so a bad record adds
        // nothing. A later record with the same id replaces an earlier one.
        for (size_t i = 0; i < records.size(); ++i) {
            const Ref<runtime::Record> record = records[i].isRecord() ? records[i].asRecord() : nullptr;
            const std::string id = textField(record, "id", i);
            // Embedded assets take precedence.
            if (className.count(id)) continue;
            const std::string file = insideWorkingDirectory(textField(record, "path", i));
            const AssetType kind = assetTypeNamed(textField(record, "type", i));
            path[id] = file;
            type[id] = kind;
        }
    } catch (const std::exception& e) {
        runtime::trace("Warning: Could not load asset manifest (" + std::string(e.what()) + ")", position);
    }
}

// The static poll is exposed as "__poll", the same name poll gives as its trace position.
RUNTIME_DEFINE_CLASS(DefaultAssetLibrary) {
    return runtime::ClassBuilder<Self>("DefaultAssetLibrary", &platform::AssetLibrary::staticClass())
        .constructor<>()
        .field(RT(className))
        .field(RT(path))
        .field(RT(type))
        .field(RT(lastModified))
        .method(RT(exists))
        .method(RT(getBitmapData))
        .method(RT(getBytes))
        .method(RT(getFont))
        .method(RT(getMusic))
        .method(RT(getPath))
        .method(RT(getSound))
        .method(RT(list))
        .method(RT(loadBitmapData))
        .method(RT(loadBytes))
        .method(RT(loadFont))
        .method(RT(loadMusic))
        .method(RT(loadSound))
        .method(RT(loadManifest))
        .staticField(RT(loaded))
        .staticField(RT(loading))
        .staticFunction("__poll", &DefaultAssetLibrary::poll);
}

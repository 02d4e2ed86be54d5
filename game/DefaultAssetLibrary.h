#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "runtime/ClassInfo.h"

// The game's asset library: every embedded image, sound, font and text by its identifier
// ("assets/images/star.png"), each made afresh from its embedded-asset class on every call.
// Loads run on a worker thread that exists only while loads are outstanding; their results reach
// the handlers on the main thread, in the order the loads were asked for, from poll.
class DefaultAssetLibrary : public platform::AssetLibrary {
public:
    RUNTIME_CLASS(DefaultAssetLibrary)

    // Registers the engine's two fonts and fills the tables.
    DefaultAssetLibrary();

    // The largest file the library reads: 256 MB, far above any image, font, sound or data file a
    // 2-D game ships (an hour of Ogg music is about 60 MB), and well within a byte array. Files
    // are read only when regular: a FIFO would block the reader and a device may never end.
    static constexpr uint64_t MAX_FILE_BYTES = uint64_t{256} << 20;

    std::unordered_map<std::string, const runtime::ClassInfo*> className;
    // File paths by identifier: none in this program.
    std::unordered_map<std::string, std::string> path;
    std::unordered_map<std::string, platform::AssetType> type;
    double lastModified = 0;

    // Sounds and music answer for each other; BINARY and "any" accept every identifier.
    bool exists(const std::string& id, std::optional<platform::AssetType> type) override;
    // An image, sound, music or font that does not decode raises runtime::Error naming it and why
    // ("Could not decode music "music/a.ogg": ..."): by its identifier, or an embedded image by its
    // resource. A load hands over null instead and says so on the trace output.
    runtime::Ref<platform::BitmapData> getBitmapData(const std::string& id) override;
    runtime::Ref<platform::ByteArray> getBytes(const std::string& id) override;
    runtime::Ref<platform::Font> getFont(const std::string& id) override;
    runtime::Ref<platform::Sound> getMusic(const std::string& id) override;
    std::optional<std::string> getPath(const std::string& id) override;
    runtime::Ref<platform::Sound> getSound(const std::string& id) override;
    std::vector<std::string> list(std::optional<platform::AssetType> type) override;

    // Images and bytes are made on the worker. Sounds, music and fonts are made on the main thread
    // when their turn comes: a sound posts to the mixer and a font joins the shared registry.
    void loadBitmapData(const std::string& id,
                        runtime::Function<void(runtime::Ref<platform::BitmapData>)> handler) override;
    void loadBytes(const std::string& id, runtime::Function<void(runtime::Ref<platform::ByteArray>)> handler) override;
    void loadFont(const std::string& id, runtime::Function<void(runtime::Ref<platform::Font>)> handler) override;
    void loadMusic(const std::string& id, runtime::Function<void(runtime::Ref<platform::Sound>)> handler) override;
    void loadSound(const std::string& id, runtime::Function<void(runtime::Ref<platform::Sound>)> handler) override;

    // Adds the records of the file "manifest" in the working directory: identifiers without an
    // embedded class get a path and a type. A manifest that cannot be read or parsed, or a bad
    // record, leaves a warning in the trace output and keeps the records before it.
    void loadManifest();

    // Loads whose result reached its handler, and loads asked for; both only grow.
    static int32_t loaded;
    static int32_t loading;
    // One pass of the main thread's event loop: starts the worker when results are due and hands
    // over every result there is; once all are handed over, stops the worker and joins it.
    static void poll();
    // Whether a worker thread runs.
    static bool workerRunning();

private:
    struct Worker;
    // Made on the worker: a new object from what the main thread gave it, never the library itself.
    using Work = std::function<runtime::Ref<runtime::Object>()>;
    // On the main thread when the load's turn comes: finishes the object (when the worker did not
    // make it) and gives it to the handler.
    using Finish = std::function<runtime::Ref<runtime::Object>()>;
    using HandOver = std::function<void(const runtime::Ref<runtime::Object>&)>;

    static Worker& worker();
    static void doWork();
    void queue(const std::string& id, Work work, Finish finish, HandOver handOver);

    // A new instance of the class; null without one. An instance of another kind than T raises
    // "Invalid Cast".
    template <class T>
    static runtime::Ref<T> instanceOf(const runtime::ClassInfo* cls);
    static runtime::Ref<platform::BitmapData> bitmapDataFrom(const std::string& id, const runtime::ClassInfo* cls,
                                                             const std::optional<std::string>& file);
    static runtime::Ref<platform::ByteArray> bytesFrom(const runtime::ClassInfo* cls,
                                                       const std::optional<std::string>& file);
    // Music, from its class or its file, stays encoded and is decoded as it plays.
    static runtime::Ref<platform::Sound> soundFrom(const std::string& id, const runtime::ClassInfo* cls,
                                                   const std::optional<std::string>& file, bool music);
    // The identifier's embedded class; null without one.
    const runtime::ClassInfo* classOf(const std::string& id) const;
    // The path entry of an identifier without a class; absent for every identifier of this program.
    std::optional<std::string> pathOf(const std::string& id) const;
};

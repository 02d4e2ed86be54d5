#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/animation/VwAnimation.h"
#include "velder/animation/VwPrerotatedAnimation.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwSprite;
class VwFrame;

// The animations of one sprite: the named animations, the current one, a pre-rotated one that
// follows the sprite's angle, and the frame and finish callbacks. Frame indices become the
// sprite's frame only here.
class VwAnimationController : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS()

    using AnimationMap = std::map<std::string, runtime::Ref<VwAnimation>>;
    // (animation name or null, position in the animation, frame index)
    using FrameCallback = runtime::Function<void(const std::optional<std::string>&, int32_t, int32_t)>;
    using FinishCallback = runtime::Function<void(const std::optional<std::string>&)>;

    // The owner is a back pointer: the sprite destroys its controller.
    explicit VwAnimationController(VwSprite* sprite = nullptr);

    int32_t frameIndex = -1;
    FrameCallback callback;
    FinishCallback finishCallback;
    VwSprite* _sprite = nullptr;
    runtime::Ref<VwAnimation> _curAnim;
    // Null only while the sprite replaces its frames and keeps its animations.
    std::shared_ptr<AnimationMap> _animations;
    runtime::Ref<VwPrerotatedAnimation> _prerotated;

    runtime::Ref<VwAnimation> get_curAnim() const { return _curAnim; }
    runtime::Ref<VwAnimation> set_curAnim(const runtime::Ref<VwAnimation>& anim);
    std::optional<std::string> get_name() const;
    std::optional<std::string> set_name(const std::optional<std::string>& value);
    bool get_paused() const { return _curAnim && _curAnim->paused; }
    bool set_paused(bool value);
    bool get_finished() const { return !_curAnim || _curAnim->finished; }
    bool set_finished(bool value);
    int32_t get_frames() const;

    // Indices at or above the sprite's frame count are left out; nothing is added when none remain.
    void add(const std::string& name, const std::vector<int32_t>& frames, int32_t frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    void remove(const std::string& name);
    runtime::Ref<VwAnimation> getByName(const std::string& name) const;

    // A name without an animation changes nothing; null stops the current animation.
    void play(const std::optional<std::string>& animName, bool force = false, bool reversed = false, int32_t frame = 0);
    void reset();
    void finish();
    void stop();
    void pause();
    void resume();
    void reverse();

    void update(double elapsed);
    int32_t set_frameIndex(int32_t frame);
    void fireCallback();
    void fireFinishCallback(const std::optional<std::string>& name);

    runtime::Ref<VwAnimationController> copyFrom(const runtime::Ref<VwAnimationController>& controller);
    void createPrerotated(VwAnimationController* controller = nullptr);
    void clearPrerotated();
    void clearAnimations();
    void destroyAnimations();
    void destroy() override;

private:
    static inline const std::optional<std::string> noName_;
};

}  // namespace velder

namespace runtime {

template <>
struct Convert<std::shared_ptr<velder::VwAnimationController::AnimationMap>> {
    using Map = velder::VwAnimationController::AnimationMap;
    static Dynamic to(const std::shared_ptr<Map>& map) {
        if (!map) return {};
        auto record = make<Record>();
        for (const auto& [name, anim] : *map) record->set(name, Dynamic(Ref<Object>(anim)));
        return record;
    }
    static std::shared_ptr<Map> from(const Dynamic& v) {
        auto record = v.as<Record>();
        if (!record) return nullptr;
        auto map = std::make_shared<Map>();
        for (const auto& [name, value] : record->fields()) (*map)[name] = value.as<velder::VwAnimation>();
        return map;
    }
    static std::shared_ptr<Map> missing() { return nullptr; }
};

}  // namespace runtime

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
#include "velder/graphics/frames/VwFrame.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwSprite;

// The animations of one sprite: the named animations, the current one, a pre-rotated one that
// follows the sprite's angle, and the frame and finish callbacks. Frame indices become the
// sprite's frame only here.
class VwAnimationController : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwAnimationController)

    using AnimationMap = std::map<std::string, runtime::Ref<VwAnimation>>;
    // (animation name or null, position in the animation, frame index)
    using FrameCallback = runtime::Function<void(const std::optional<std::string>&, int32_t, int32_t)>;
    using FinishCallback = runtime::Function<void(const std::optional<std::string>&)>;

    // The owner is a back pointer: the sprite destroys its controller.
    explicit VwAnimationController(VwSprite* sprite = nullptr);
    // Animations held elsewhere no longer point back at a controller that is gone.
    ~VwAnimationController() override;

    int32_t frameIndex() const { return frameIndex_; }
    // Either may destroy the sprite, let go of it or give it new frames: the controller and the
    // animation that run one stay alive until they return, and a destroyed animation takes no
    // further step.
    FrameCallback callback;
    FinishCallback finishCallback;

    runtime::Ref<VwAnimation> get_curAnim() const { return _curAnim; }
    runtime::Ref<VwAnimation> set_curAnim(const runtime::Ref<VwAnimation>& anim);
    std::optional<std::string> get_name() const;
    std::optional<std::string> set_name(const std::optional<std::string>& value);
    bool get_paused() const { return _curAnim && _curAnim->paused; }
    bool set_paused(bool value);
    bool get_finished() const { return !_curAnim || _curAnim->finished; }
    bool set_finished(bool value);
    int32_t get_frames() const;

    // Indices at or above the sprite's frame count are left out (in a copy: the caller's list is
    // kept, and shared, when nothing had to go); nothing is added when none remain.
    void add(const std::string& name, const VwFrameIndices& frames, int32_t frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    void add(const std::string& name, std::initializer_list<int32_t> frames, int32_t frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false) {
        add(name, std::make_shared<std::vector<int32_t>>(frames), frameRate, looped, flipX, flipY);
    }
    // Appends the indices below the sprite's frame count to the named animation's (shared) list.
    void append(const std::string& name, const std::vector<int32_t>& frames);
    // By frame names; names not in the collection are skipped.
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames, int32_t frameRate = 30,
                    bool looped = true, bool flipX = false, bool flipY = false);
    void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);
    // By the names prefix + index + postfix.
    void addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                            const std::string& postfix, int32_t frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    void appendByStringIndices(const std::string& name, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix);
    // By numbers: the first frame whose name is prefix, a number equal to it, postfix.
    void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                      const std::string& postfix, int32_t frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    void appendByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                         const std::string& postfix);
    // Every frame whose name starts with the prefix, ordered by the number in its name.
    void addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);
    void appendByPrefix(const std::string& name, const std::string& prefix);

    void byNamesHelper(std::vector<int32_t>& addTo, const std::vector<std::string>& frameNames) const;
    void byStringIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix) const;
    void byIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix, const std::vector<int32_t>& indices,
                         const std::string& postfix) const;
    void byPrefixHelper(std::vector<int32_t>& addTo, std::vector<runtime::Ref<VwFrame>>& animFrames,
                        const std::string& prefix) const;
    void findByPrefix(std::vector<runtime::Ref<VwFrame>>& animFrames, const std::string& prefix) const;
    int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) const;

    // Destroys and removes the named animation; it no longer stays current.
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
    // Whether an update has anything to move: an animation, or a prerotated one to turn.
    bool animating() const { return _curAnim || _prerotated; }
    int32_t set_frameIndex(int32_t frame);
    std::optional<std::string> get_frameName() const;
    // A name the collection holds ends the current animation and shows that frame.
    std::optional<std::string> set_frameName(const std::optional<std::string>& value);
    void randomFrame();
    int32_t getFrameIndex(const runtime::Ref<VwFrame>& frame) const;
    void fireCallback();
    void fireFinishCallback(const std::optional<std::string>& name);

    runtime::Ref<VwAnimationController> copyFrom(const runtime::Ref<VwAnimationController>& controller);
    void createPrerotated(VwAnimationController* controller = nullptr);
    void clearPrerotated();
    void clearAnimations();
    void destroyAnimations();
    void destroy() override;

private:
    // The sprite keeps its animations across a change of frames and reads the current
    // animation's flips as it draws; an animation asks whether it is the current one.
    friend class VwSprite;
    friend class VwBaseAnimation;

    VwSprite* _sprite = nullptr;
    runtime::Ref<VwAnimation> _curAnim;
    // Null only while the sprite replaces its frames and keeps its animations.
    std::shared_ptr<AnimationMap> _animations;
    runtime::Ref<VwPrerotatedAnimation> _prerotated;

    // The frame collection's frame list, or null without one.
    const std::vector<runtime::Ref<VwFrame>>* spriteFrames() const;
    // Makes the animation of the gathered indices, when there are any.
    void addGathered(const std::string& name, std::vector<int32_t> indices, int32_t frameRate, bool looped, bool flipX,
                     bool flipY);
    // Appends to the named animation's list what gather finds.
    template <class Gather>
    void appendGathered(const std::string& name, Gather gather);
    void endCurrent();

    static inline const std::optional<std::string> noName_;

protected:
    int32_t frameIndex_ = -1;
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

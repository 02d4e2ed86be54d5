#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwAnimationController;

// The base of every animation: its owning controller, its name and the frame index it shows.
// An animation only picks frame indices; its parent shows them on the sprite.
class VwBaseAnimation : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwBaseAnimation)

    explicit VwBaseAnimation(VwAnimationController* parent = nullptr, std::optional<std::string> name = std::nullopt);

    // Back pointer to the owner, which destroys its animations before it goes.
    VwAnimationController* parent = nullptr;
    std::optional<std::string> name;
    int32_t curIndex() const { return curIndex_; }

    // Shows the index on the sprite while this is the parent's current animation.
    virtual int32_t set_curIndex(int32_t value);
    void destroy() override;
    virtual void update(double elapsed);
    virtual runtime::Ref<VwBaseAnimation> clone(VwAnimationController* parent);

protected:
    int32_t curIndex_ = 0;
};

}  // namespace velder

/*
 * Implements the base animation: the frame index is stored and handed to the owning controller
 * only while this animation is the controller's current one. destroy drops the back pointer and
 * the name. update does nothing and clone returns null, for subclasses to override. The class is
 * registered with the runtime's reflection under its dotted name.
 */
#include "velder/animation/VwBaseAnimation.h"

#include "velder/animation/VwAnimationController.h"

namespace velder {

using runtime::Ref;

VwBaseAnimation::VwBaseAnimation(VwAnimationController* parent, std::optional<std::string> name)
    : parent(parent), name(std::move(name)) {}

int32_t VwBaseAnimation::set_curIndex(int32_t value) {
    curIndex_ = value;
    // Checking _curAnim keeps an animation that is not playing from moving the sprite's frame.
    if (parent && parent->_curAnim.get() == this) parent->set_frameIndex(value);
    return value;
}

void VwBaseAnimation::destroy() {
    parent = nullptr;
    name.reset();
}

void VwBaseAnimation::update(double) {}

Ref<VwBaseAnimation> VwBaseAnimation::clone(VwAnimationController*) { return nullptr; }

RUNTIME_DEFINE_CLASS(VwBaseAnimation) {
    return runtime::ClassBuilder<Self>("velder.animation.VwBaseAnimation", &runtime::Object::staticClass())
        .constructor<VwAnimationController*, std::optional<std::string>>()
        .field(RT(parent))
        .field(RT(name))
        .property(RT_PROP(curIndex))
        .method(RT(destroy))
        .method(RT(update))
        .method(RT(clone));
}

}  // namespace velder

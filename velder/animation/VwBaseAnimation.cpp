#include "velder/animation/VwBaseAnimation.h"

#include "velder/animation/VwAnimationController.h"

namespace velder {

using runtime::Ref;

VwBaseAnimation::VwBaseAnimation(VwAnimationController* parent, std::optional<std::string> name)
    : parent(parent), name(std::move(name)) {}

int32_t VwBaseAnimation::set_curIndex(int32_t value) {
    curIndex = value;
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
    using A = VwBaseAnimation;
    return runtime::ClassBuilder<A>("velder.animation.VwBaseAnimation", &runtime::Object::staticClass())
        .constructor<VwAnimationController*, std::optional<std::string>>()
        .field("parent", &A::parent)
        .field("name", &A::name)
        .field("curIndex", &A::curIndex, &A::set_curIndex)
        .method("set_curIndex", &A::set_curIndex)
        .method("destroy", &A::destroy)
        .method("update", &A::update)
        .method("clone", &A::clone);
}

}  // namespace velder

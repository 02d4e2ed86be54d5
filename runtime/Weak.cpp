#include "Weak.h"

#include <unordered_map>

namespace runtime {

namespace {

// The cell of every object that Weak references have reached. Never destroyed, so that an
// object going away during static destruction still finds it.
std::unordered_map<const Object*, WeakCell*>& cells() {
    static auto* map = new std::unordered_map<const Object*, WeakCell*>();
    return *map;
}

}  // namespace

WeakCell* WeakCell::of(const Object* object) {
    if (!object) return nullptr;
    auto [it, made] = cells().try_emplace(object, nullptr);
    if (made) {
        it->second = new WeakCell(object);
        object->link_ |= Object::HAS_WEAK_CELL;
    } else {
        it->second->retain();
    }
    return it->second;
}

void WeakCell::objectGone(const Object* object) noexcept {
    auto it = cells().find(object);
    if (it == cells().end()) return;
    it->second->object_ = nullptr;
    cells().erase(it);
}

void WeakCell::release() noexcept {
    if (--weakRefs_ > 0) return;
    if (object_) {
        object_->link_ &= ~Object::HAS_WEAK_CELL;
        cells().erase(object_);
    }
    delete this;
}

void Object::forgetWeakCell() const noexcept { WeakCell::objectGone(this); }

}  // namespace runtime

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwCamera;

// A camera list shared by reference: an object's own list, or the default cameras that
// every object without one draws to.
using VwCameraList = std::vector<runtime::Ref<VwCamera>>;
using VwCameraListRef = std::shared_ptr<VwCameraList>;

// Root of every engine object that takes part in the update and draw passes: an
// identifier, the four life flags, a kind code and an optional own camera list.
class VwBasic : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwBasic)

    // Kind codes of velderType.
    static constexpr int32_t TYPE_BASIC = 0;
    static constexpr int32_t TYPE_OBJECT = 1;
    static constexpr int32_t TYPE_GROUP = 2;
    static constexpr int32_t TYPE_TILEMAP = 3;
    static constexpr int32_t TYPE_SPRITEGROUP = 4;

    VwBasic() = default;

    int32_t ID = -1;
    bool active() const { return active_; }
    bool visible() const { return visible_; }
    bool alive() const { return alive_; }
    bool exists() const { return exists_; }
    // The kind code, set by the constructors of the kinds.
    int32_t velderType() const { return velderType_; }

    void destroy() override;
    virtual void kill();
    virtual void revive();
    virtual void update(double elapsed);
    virtual void draw();
    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);
    virtual VwCameraListRef set_cameras(VwCameraListRef value);

    // Entry 0 of the own list, else the first default camera, else null.
    runtime::Ref<VwCamera> get_camera() const;
    runtime::Ref<VwCamera> set_camera(runtime::Ref<VwCamera> camera);
    // The own list when there is one (even empty), else the default cameras.
    const VwCameraListRef& get_cameras() const;

    // "(active: true | visible: true | alive: true | exists: true)"
    std::string toString() const override;

protected:
    bool active_ = true;
    bool visible_ = true;
    bool alive_ = true;
    bool exists_ = true;
    int32_t velderType_ = TYPE_BASIC;

private:
    // Null: the default cameras (get_cameras).
    VwCameraListRef _cameras;
};

}  // namespace velder

namespace runtime {

// A shared camera list crosses as a dynamic array (a copy); null stays null.
template <class T>
struct Convert<std::shared_ptr<std::vector<Ref<T>>>> {
    static Dynamic to(const std::shared_ptr<std::vector<Ref<T>>>& list) {
        if (!list) return {};
        auto array = make<Array>();
        for (const auto& item : *list) array->items.emplace_back(Ref<Object>(item));
        return array;
    }
    static std::shared_ptr<std::vector<Ref<T>>> from(const Dynamic& v) {
        auto array = v.asArray();
        if (!array) return nullptr;
        auto list = std::make_shared<std::vector<Ref<T>>>();
        for (const auto& item : array->items) list->push_back(item.template as<T>());
        return list;
    }
    static std::shared_ptr<std::vector<Ref<T>>> missing() { return nullptr; }
};

}  // namespace runtime

// A caller of get_camera or set_camera destroys the camera reference; a camera is a basic, so its
// header comes after the class.
#include "velder/VwCamera.h"

#pragma once
#include <cstdint>

#include "velder/VwCamera.h"
#include "velder/util/VwTypedSignal.h"

namespace velder {

// The camera list behind VwG.cameras, shared with VwCamera.defaultCameras: puts cameras on
// screen below the input layer, installs the default camera at every state switch and
// runs the per-frame clear, render and effect passes.
class CameraFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(CameraFrontEnd)

    CameraFrontEnd();
    ~CameraFrontEnd() override;

    VwCameraListRef list;
    VwTypedSignal<void(runtime::Ref<VwCamera>)> cameraAdded;
    VwTypedSignal<void(runtime::Ref<VwCamera>)> cameraRemoved;
    VwTypedSignal<void(runtime::Ref<VwCamera>)> cameraResized;
    bool useBufferLocking = false;

    runtime::Ref<VwCamera> add(const runtime::Ref<VwCamera>& camera);
    void remove(const runtime::Ref<VwCamera>& camera, bool destroy = true);
    // Removes and destroys every camera, then installs the given one or a new default one.
    void reset(runtime::Ref<VwCamera> camera = nullptr);
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, runtime::Function<void()> onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              runtime::Function<void()> onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, runtime::Function<void()> onComplete = nullptr,
               bool force = true, runtime::Ref<VwAxes> axes = nullptr);
    void lock();
    void render();
    void unlock();
    void update(double elapsed);
    void resize();

    uint32_t get_bgColor() const;
    uint32_t set_bgColor(uint32_t color);

private:
    // Calls `f` on every listed camera that passes the flag test, re-reading the length.
    template <class Test, class F>
    void each(Test&& test, F&& f);
};

}  // namespace velder

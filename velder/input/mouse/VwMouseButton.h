#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "velder/input/VwInput.h"
#include "velder/input/mouse/VwMouseButtonID.h"
#include "velder/math/VwPoint.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

// One mouse button: remembers where and when a press was seen, and turns each release seen by
// an update into a swipe in VwG.swipes. A destroyed button ignores events and updates.
class VwMouseButton : public VwInput, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwMouseButton)

    explicit VwMouseButton(int32_t id = 0);

    runtime::Ref<VwPoint> justPressedPosition;  // VwG.mouse's screen position at the seen press
    int32_t justPressedTimeInTicks = -1;

    void update() override;
    // Stage listeners; the event is not read. Ignored while VwG.mouse is not enabled.
    void onDown(const runtime::Dynamic& event = {});
    void onUp(const runtime::Dynamic& event = {});
    void destroy() override;

    // A button of VwG.mouse; null for any other id or before the mouse exists.
    static runtime::Ref<VwMouseButton> getByID(int32_t id);

private:
    bool acceptsEvents() const;

    bool _heldAtLastUpdate = false;  // whether the last update saw the button down
};

}  // namespace velder

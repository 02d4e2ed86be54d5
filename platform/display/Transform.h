#pragma once
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace platform {

class DisplayObject;

// A display object's matrix and colour transform. Reads give copies and assignments copy in,
// so a colour transform must be assigned back for a change to show.
class Transform : public runtime::Object {
public:
    RUNTIME_CLASS(Transform)

    explicit Transform(DisplayObject* object);
    ~Transform() override;

    runtime::Ref<ColorTransform> get_colorTransform() const;
    void set_colorTransform(const runtime::Ref<ColorTransform>& ct);
    runtime::Ref<Matrix> get_matrix() const;
    void set_matrix(const runtime::Ref<Matrix>& m);
    // This object's space to the stage's.
    runtime::Ref<Matrix> get_concatenatedMatrix() const;

private:
    runtime::Ref<DisplayObject> object_;
};

}  // namespace platform

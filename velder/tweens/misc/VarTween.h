#pragma once
#include <string>
#include <vector>

#include "velder/tweens/VwTween.h"

namespace velder {

// Tweens numeric fields of any object, found and written by name through their setters.
class VarTween : public VwTween {
public:
    RUNTIME_CLASS(VarTween)

    explicit VarTween(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : VwTween(std::move(options), std::move(manager)) {}

    // `properties` names the fields to move and holds their end values.
    VarTween* tween(runtime::Ref<runtime::Object> object, const runtime::Dynamic& properties, double duration);
    void update(double elapsed) override;
    void destroy() override;

private:
    struct PropertyInfo {
        std::string name;
        double startValue;
        double range;
    };

    runtime::Ref<runtime::Object> _object;
    runtime::Dynamic _properties;
    // Made once, at the first update past the delay; later runs reuse the start values.
    std::vector<PropertyInfo> _propertyInfos;

    void initializeVars();
};

}  // namespace velder

#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// The read-only state queries of one key or button.
class IVwInput {
public:
    virtual ~IVwInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;

    RUNTIME_STATIC_CLASS(IVwInput)
};

}  // namespace velder

#pragma once
#include <cstdint>
#include <vector>

#include "runtime/ClassInfo.h"

namespace velder {

// A pool seen from outside, whatever its element class.
class IVwPool {
public:
    virtual ~IVwPool() = default;
    // Adds that many new spares, without destroying them.
    virtual void preAllocate(int32_t count) = 0;
    // Forgets every spare and returns the old array of spares.
    virtual std::vector<runtime::Ref<runtime::Object>> clear() = 0;

    RUNTIME_STATIC_CLASS(IVwPool)
};

}  // namespace velder

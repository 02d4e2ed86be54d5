#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "runtime/Object.h"

namespace platform {

// A GL object by its name in the process's context; null stands for object 0. Each kind deletes
// its object when its last reference goes, unless GL's delete call took it first.
class GLObject : public runtime::Object {
public:
    RUNTIME_CLASS(GLObject)

    explicit GLObject(uint32_t id = 0) : id_(id) {}
    uint32_t id() const { return id_; }
    // Forgets the name, once GL has deleted the object; returns the name it had.
    uint32_t release() {
        const uint32_t id = id_;
        id_ = 0;
        return id;
    }

protected:
    // Whether the destructor still has an object to delete.
    bool owned() const;

private:
    uint32_t id_ = 0;
};

}  // namespace platform

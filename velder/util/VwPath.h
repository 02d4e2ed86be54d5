#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

class VwObject;

// The path follower an object may carry. This is the part the moving object relies on:
// whether the path runs, the object it steers, and the step that runs before the object's
// motion. The follower's nodes and steering extend it.
class VwPath : public runtime::Object {
public:
    RUNTIME_CLASS(VwPath)

    // Whether the path is running; the object steps it only while set.
    bool active = false;
    // The object the path moves. Plain: the object owns the path, and an object going away
    // clears this pointer when it still names it.
    VwObject* object = nullptr;

    // One step of the follower (seconds); nothing to do without nodes.
    virtual void update(double elapsed);
};

}  // namespace velder

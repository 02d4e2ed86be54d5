#pragma once
#include "velder/system/debug/watch/Watch.h"

namespace velder {

// The tracker window: a watch window with nothing of its own here.
class Tracker : public Watch {
public:
    RUNTIME_CLASS(Tracker)
    using Watch::Watch;
};

}  // namespace velder

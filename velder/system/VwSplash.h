#pragma once
#include "velder/VwState.h"

namespace velder {

// The intro state shown once per process unless skipped; it hands over to `nextState`.
class VwSplash : public VwState {
public:
    RUNTIME_CLASS(VwSplash)

    // The state class that follows the splash; set by the game object when it shows it.
    static inline const runtime::ClassInfo* nextState = nullptr;

    void create() override;
};

}  // namespace velder

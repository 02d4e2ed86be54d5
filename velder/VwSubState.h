#pragma once
#include <cstdint>

#include "runtime/Function.h"
#include "velder/VwBGSprite.h"
#include "velder/VwState.h"

namespace velder {

// A state opened over another one (its parent), painting a background colour between them.
class VwSubState : public VwState {
public:
    RUNTIME_CLASS(VwSubState)

    explicit VwSubState(uint32_t bgColor = 0);
    void init() override;

    runtime::Function<void()> openCallback;
    runtime::Function<void()> closeCallback;

    // Asks the parent to close this sub-state, when it is the parent's open one.
    void close();

    runtime::Ref<VwState> get_parentState() const { return runtime::Ref<VwState>(_parentState); }
    uint32_t get_bgColor() override { return _bgColor; }
    uint32_t set_bgColor(uint32_t color) override;
    void draw() override;
    void destroy() override;

private:
    // The parent state links and unlinks its sub-state and creates it once.
    friend class VwState;

    runtime::Ref<VwBGSprite> _bgSprite;
    VwState* _parentState = nullptr;  // not owned; cleared when the parent closes or forgets it
    uint32_t _bgColor = 0;
    bool _created = false;

    uint32_t constructorColor_ = 0;
};

}  // namespace velder

#pragma once
#include <vector>

#include "velder/VwBasic.h"
#include "velder/objectUtil/VwTimer.h"

namespace velder {

// Advances the running timers once per step and runs their callbacks after the walk; a
// plug-in that drops every timer from its list at a state switch.
class VwTimerManager : public VwBasic {
public:
    RUNTIME_CLASS(VwTimerManager)

    VwTimerManager();
    ~VwTimerManager() override;

    void add(const runtime::Ref<VwTimer>& timer);
    // Takes the timer out by moving the last one into its place; a timer listed once is found
    // without a search.
    void remove(const runtime::Ref<VwTimer>& timer);
    void clear();
    void update(double elapsed) override;
    void completeAll();
    void forEach(const VwTimerCallback& function);
    void destroy() override;

private:
    std::vector<runtime::Ref<VwTimer>> _timers;
};

}  // namespace velder

// The timer's header alone is enough to make a timer, start it and reach its manager.
#include "velder/objectUtil/VwTimer.h"

namespace velder {

void callTimer() {
    auto timer = runtime::make<VwTimer>();
    timer->start(1, [](VwTimer* done) { done->reset(2); }, 3)->cancel();
    timer->manager->completeAll();
    VwTimer::globalManager->clear();
}

}  // namespace velder

#include "platform/events/EventLoop.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {
struct Entry {
    int id;
    std::shared_ptr<EventLoop::Pump> pump;  // shared: a running pump survives the list growing
};
std::vector<Entry>& pumps() {
    static std::vector<Entry> list;
    return list;
}
int nextId = 1;
}  // namespace

int EventLoop::addPump(Pump pump) {
    const int id = nextId++;
    pumps().push_back({id, std::make_shared<Pump>(std::move(pump))});
    return id;
}

void EventLoop::removePump(int id) {
    // Blank rather than erase: runPumps may be walking the list.
    for (Entry& e : pumps())
        if (e.id == id) e.pump = nullptr;
}

void EventLoop::runPumps() {
    auto& list = pumps();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (!list[i].pump) continue;
        std::shared_ptr<Pump> pump = list[i].pump;
        (*pump)();
    }
    std::erase_if(list, [](const Entry& e) { return !e.pump; });
}

}  // namespace platform

#pragma once
#include "platform/events/EventDispatcher.h"

namespace platform {

// A pointer event. Local coordinates are in the target's space, stage coordinates in the
// stage's; an event built by hand starts with both the same.
class MouseEvent : public Event {
public:
    RUNTIME_CLASS(MouseEvent)

    static const std::string CLICK;
    static const std::string MOUSE_DOWN;
    static const std::string MOUSE_UP;
    static const std::string MIDDLE_MOUSE_DOWN;
    static const std::string MIDDLE_MOUSE_UP;
    static const std::string RIGHT_MOUSE_DOWN;
    static const std::string RIGHT_MOUSE_UP;
    static const std::string MOUSE_MOVE;
    static const std::string MOUSE_OVER;
    static const std::string MOUSE_OUT;
    static const std::string MOUSE_WHEEL;
    static const std::string MOUSE_LEAVE;

    explicit MouseEvent(std::string type = "", bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, runtime::Ref<EventDispatcher> relatedObject = nullptr, bool ctrlKey = false,
                        bool altKey = false, bool shiftKey = false, bool buttonDown = false, int delta = 0);

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    runtime::Ref<EventDispatcher> relatedObject;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool buttonDown = false;
    int delta = 0;  // wheel lines, positive away from the user

    std::string toString() const override;
};

}  // namespace platform

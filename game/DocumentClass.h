#pragma once
#include "game/Main.h"

// The class the start-up creates: its stage is the root's stage even before it is on the list.
class DocumentClass : public Main {
public:
    RUNTIME_CLASS(DocumentClass)

    platform::Stage* get_stage() const override;
};

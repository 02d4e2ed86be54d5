// Built by CTest, never linked: code outside the classes writes setter-backed properties. As it
// stands (the control) it goes through the setters and compiles; each ASSIGN_ case puts one
// plain assignment in their place, which must not compile, so no setter can be skipped.
#include "velder/VwObject.h"
#include "velder/VwSprite.h"

void writeProperties(velder::VwObject& object, velder::VwSprite& sprite) {
#if defined(ASSIGN_OBJECT_X)
    object.x = 5;
#elif defined(ASSIGN_OBJECT_X_STORAGE)
    object.x_ = 5;
#elif defined(ASSIGN_SPRITE_ALPHA)
    sprite.alpha = 0.5;
#elif defined(ASSIGN_SPRITE_ALPHA_STORAGE)
    sprite.alpha_ = 0.5;
#else
    object.set_x(5);
    sprite.set_alpha(0.5);
#endif
}

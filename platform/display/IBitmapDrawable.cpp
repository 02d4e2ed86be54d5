/*
 * Paints a drawable straight into a bitmap by running its recordInto inside DrawList::draw on that
 * target.
 */
#include "platform/display/IBitmapDrawable.h"

#include "platform/render/DrawList.h"

namespace platform {

void IBitmapDrawable::drawInto(BitmapData& target, const DrawState& state) {
    render::DrawList::draw(target, [&](render::DrawList& list) { recordInto(list, state); });
}

}  // namespace platform

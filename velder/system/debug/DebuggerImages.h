/*
 * Keeps the debugger's images in one X-macro list, each entry pairing a C++ name with a dotted
 * resource name. This header expands the list with VW_EMBEDDED_BITMAP and the source file expands
 * it with VW_DEFINE_EMBEDDED_BITMAP, so both sides see the same entries and adding an image takes
 * one line. Code elsewhere refers to an image only by its first name.
 */
#pragma once
#include "velder/util/VwEmbeddedAsset.h"

// The debugger's pictures, one embedded image each.
#define VW_DEBUGGER_IMAGES(X)                                                          \
    X(GraphicInteractive, "velder.system.debug.GraphicInteractive")                    \
    X(GraphicCloseButton, "velder.system.debug.GraphicCloseButton")                    \
    X(GraphicArrowRight, "velder.system.debug.GraphicArrowRight")                      \
    X(GraphicArrowLeft, "velder.system.debug.GraphicArrowLeft")                        \
    X(GraphicConsole, "velder.system.debug.GraphicConsole")                            \
    X(GraphicBitmapLog, "velder.system.debug.GraphicBitmapLog")                        \
    X(GraphicWatch, "velder.system.debug.GraphicWatch")                                \
    X(GraphicStats, "velder.system.debug.GraphicStats")                                \
    X(GraphicLog, "velder.system.debug.GraphicLog")                                    \
    X(GraphicDrawDebug, "velder.system.debug._VwDebugger.GraphicDrawDebug")            \
    X(GraphicVelder, "velder.system.debug._VwDebugger.GraphicVelder")                  \
    X(GraphicMaximizeButton, "velder.system.debug.stats._Stats.GraphicMaximizeButton") \
    X(GraphicMinimizeButton, "velder.system.debug.stats._Stats.GraphicMinimizeButton") \
    X(GraphicCursorCross, "velder.system.debug.interaction.tools.GraphicCursorCross")  \
    X(GraphicMoverTool, "velder.system.debug.interaction.tools.GraphicMoverTool")      \
    X(GraphicEraserTool, "velder.system.debug.interaction.tools.GraphicEraserTool")    \
    X(GraphicWindowHandle, "velder.system.debug._Window.GraphicWindowHandle")

namespace velder {

// Window uses these names as types, as in make<GraphicCloseButton>() and
// make<GraphicWindowHandle>(), whose results it passes where bitmap data is taken.
VW_DEBUGGER_IMAGES(VW_EMBEDDED_BITMAP)

}  // namespace velder

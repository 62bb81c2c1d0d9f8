#pragma once
// Screenshots: the frame just drawn, read back from the window's framebuffer. Call after drawing
// and before PlatformWindow::swapBuffers (the back buffer holds the frame then).

#include <string>

#include "engine/render/ImageFile.h"

namespace engine::screenshot {

// The back buffer's pixels, rows from the top, alpha forced opaque.
RgbaImage readFramebuffer(int width, int height);
// readFramebuffer written as a PNG; false (and a log line) when writing fails.
bool save(const std::string& path, int width, int height);

}  // namespace engine::screenshot

/*
 * Keeps the size in two process-wide integers, 1280 by 720 until set and raised to 1 when given
 * less.
 */
#include "engine/core/screen.h"

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int w, int h) {
  gWidth = w > 0 ? w : 1;
  gHeight = h > 0 ? h : 1;
}

}  // namespace engine

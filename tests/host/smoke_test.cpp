/*
 * Builds a headless backend with default options and runs one frame; it passes if nothing crashes
 * or throws.
 */
#include <gtest/gtest.h>

#include "host/headless/headless_backend.h"

TEST(Smoke, Steps) {
  host::HeadlessBackend h;
  h.Step();
}

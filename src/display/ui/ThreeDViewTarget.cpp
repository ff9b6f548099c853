// The 3D view the commands act on.
#include "display/ui/ThreeDViewTarget.h"

namespace {

ThreeDViewTarget* g_active = nullptr;

}  // namespace

ThreeDViewTarget::~ThreeDViewTarget() {
  SetActive(false);
}

ThreeDViewTarget* ThreeDViewTarget::Active() {
  return g_active;
}

void ThreeDViewTarget::SetActive(bool on) {
  if (on)
    g_active = this;
  else if (g_active == this)
    g_active = nullptr;
}

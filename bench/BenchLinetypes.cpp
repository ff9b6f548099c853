// Every benchmark draws as the program does: objects stroke their linetypes
// through the display context, which the start-up gives the stroker.
#include "display/DisplayContext.h"
#include "drawing/LinetypeStroker.h"

namespace {

const bool kBenchLinetypeStrokerSet = [] {
  SetLinetypeStroker(&DrawLinetypedPath);
  return true;
}();

}  // namespace

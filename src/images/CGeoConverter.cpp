// The run's coordinate converter in the settings store's slot for it.
#include "images/CGeoConverter.h"

#include "config/CConfiguration.h"

CGeoConverter* GetGeoConverter() {
  std::shared_ptr<void>& slot = GeoConverterSlot();
  if (!slot)
    slot = std::make_shared<CGeoConverter>();
  return static_cast<CGeoConverter*>(slot.get());
}

// The geographic coordinate converter, owned by the settings store and made
// on first use; its conversions come with the geo-referenced images.
#pragma once

class CGeoConverter {
public:
  CGeoConverter() = default;
  virtual ~CGeoConverter() = default;
};

// The run's converter, made on the first call; DeleteConfigurationGlobals frees it.
CGeoConverter* GetGeoConverter();

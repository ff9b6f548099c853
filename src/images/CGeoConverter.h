// The geographic coordinate converter, created by the settings store on first
// use; its conversions come with the geo-referenced images.
#pragma once

class CGeoConverter {
public:
  CGeoConverter() = default;
  virtual ~CGeoConverter() = default;
};

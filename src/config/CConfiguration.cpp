#include "config/CConfiguration.h"

#include <memory>

CConfiguration::CConfiguration() = default;
CConfiguration::~CConfiguration() = default;

CConfiguration* GetConfiguration() {
  static const std::unique_ptr<CConfiguration> configuration = std::make_unique<CConfiguration>();
  return configuration.get();
}

// Puts the one settings object back as a test found it. Factory defaults are
// not what the test programs start with, so a test that ends on them changes
// what the tests after it see.
#pragma once

#include "config/CConfiguration.h"

class SettingsSnapshot {
public:
  SettingsSnapshot() : m_saved(*GetConfiguration()) {}
  ~SettingsSnapshot() { Restore(); }
  SettingsSnapshot(const SettingsSnapshot&) = delete;
  SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

  void Restore() const { static_cast<Settings&>(*GetConfiguration()) = m_saved; }

private:
  Settings m_saved;
};

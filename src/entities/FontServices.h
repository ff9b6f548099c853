// The program's font list and loaded fonts, one pair for the whole run until
// the document owns them; tests install their own pair with ScopedFontServices.
#pragma once

#include <memory>

class CFontCharTable;
class CFontsList;

CFontsList& GetFontsList();
CFontCharTable& GetFontCharTable();

// Installs a fresh, empty font list and table for its lifetime and puts the
// previous ones back on destruction.
class ScopedFontServices {
public:
  ScopedFontServices();
  ~ScopedFontServices();
  ScopedFontServices(const ScopedFontServices&) = delete;
  ScopedFontServices& operator=(const ScopedFontServices&) = delete;

  CFontsList& GetFontsList();
  CFontCharTable& GetCharTable();

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

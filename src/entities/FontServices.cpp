// The run's font list and loaded fonts, and their replacement in tests.
#include "entities/FontServices.h"

#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"

namespace {

// Hands out the font list and character table in use: the installed override when its pointer is
// set, otherwise a static built on first call.
CFontsList* g_list = nullptr;
CFontCharTable* g_table = nullptr;

}  // namespace

CFontsList& GetFontsList() {
  static CFontsList runList;
  return g_list ? *g_list : runList;
}

CFontCharTable& GetFontCharTable() {
  static CFontCharTable runTable;
  return g_table ? *g_table : runTable;
}

struct ScopedFontServices::Impl {
  CFontsList list;
  CFontCharTable table;
  // Captured while Impl is constructed, before the constructor body replaces the globals. Nested
  // scopes therefore must end in reverse order.
  CFontsList* previousList = g_list;
  CFontCharTable* previousTable = g_table;
};

ScopedFontServices::ScopedFontServices() : m_impl(std::make_unique<Impl>()) {
  g_list = &m_impl->list;
  g_table = &m_impl->table;
}

ScopedFontServices::~ScopedFontServices() {
  g_list = m_impl->previousList;
  g_table = m_impl->previousTable;
}

CFontsList& ScopedFontServices::GetFontsList() { return m_impl->list; }
CFontCharTable& ScopedFontServices::GetCharTable() { return m_impl->table; }

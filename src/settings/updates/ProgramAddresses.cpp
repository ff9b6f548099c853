// The maker's addresses with their registry overrides.
#include "settings/updates/ProgramAddresses.h"

#include "util/RegistryValues.h"

namespace {

// Fills a set of addresses, taking for each the registry value of that name or, when it is missing
// or blank, the built-in default.
QString AddressOrDefault(const char* name, const char* fallback) {
  // Trimmed before the test, so a value of spaces alone counts as not set.
  const QString value = ReadRegString(kAddressesKey, QLatin1String(name), QString()).trimmed();
  return value.isEmpty() ? QLatin1String(fallback) : value;
}

}  // namespace

// Reads the registry on each call, so a changed override shows at the next one. Overrides are
// returned as written; checking the scheme is left to the callers.
ProgramAddresses GetProgramAddresses() {
  ProgramAddresses addresses;
  addresses.webSite = AddressOrDefault("WebSite", "https://www.trelvar.org");
  addresses.updateFolder = AddressOrDefault("UpdateFolder", "https://update.trelvar.org/ZNWFiles/");
  addresses.helpFolder = AddressOrDefault("HelpFolder", "https://www.trelvar.org/help/");
  addresses.versionLog = AddressOrDefault("VersionLog", "www.trelvar.org/version-log11.htm");
  addresses.contactMail = AddressOrDefault("ContactMail", "info@trelvar.org");
  addresses.supportMail = AddressOrDefault("SupportMail", "support@trelvar.org");
  addresses.searchDomain = AddressOrDefault("SearchDomain", "trelvar.org");
  addresses.searchEngine = AddressOrDefault("SearchEngine", "https://search.trelvar.org");
  return addresses;
}

// The maker's addresses the update check and the help commands use. Each has
// a default and may be set in the registry store under "Internet" (a value of
// the same name); the callers accept only https pages and mailto addresses.
#pragma once

#include <QString>

struct ProgramAddresses {
  QString webSite;       // "https://www.trelvar.org": home, upload, download, forum, videos
  QString updateFolder;  // ends in "/ZNWFiles/"
  QString helpFolder;    // ends in "/help/"
  QString versionLog;    // host and path without a scheme
  QString contactMail;
  QString supportMail;
  QString searchDomain;  // the site restriction of a knowledge-base search
  QString searchEngine;  // the search engine's address
};

[[nodiscard]] ProgramAddresses GetProgramAddresses();
// The registry key of the overrides.
inline const QString kAddressesKey = QStringLiteral("Internet");

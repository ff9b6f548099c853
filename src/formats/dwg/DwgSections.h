// The sections of a DWG file once its container is undone: what every
// container reader (R13 to R2000, R2004 and later, R2007) hands to the one
// object reader, so the objects are read alike whatever the container.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dwg {

struct Sections {
  dxf::Version version = dxf::Version::kR2000;
  QByteArray versionText;  // "AC1015" and the like, as stored
  int maintenanceVersion = 0;
  int codePage = 0;  // the drawing's code page number, as stored
  // Each section's bytes as the object reader reads them: for R2004 and later
  // the decompressed pages put together, for R13 to R2000 the bytes between
  // the section's locator and the next (the header's and the classes' with
  // their sentinels).
  QByteArray header;   // AcDb:Header, the header variables
  QByteArray classes;  // AcDb:Classes
  QByteArray handles;  // AcDb:Handles, the object map
  // AcDb:AcDbObjects. R13 to R2000 have no such section: the object map's
  // offsets count from the file's start, and this holds the whole file.
  QByteArray objects;
  QByteArray preview;       // AcDb:Preview, empty when absent
  QByteArray summaryInfo;   // AcDb:SummaryInfo, empty when absent
  QByteArray appInfo;       // AcDb:AppInfo, empty when absent
  // The R2004-and-later sections the object reader does not read
  // (AcDb:AuxHeader, AcDb:Template, AcDb:ObjFreeSpace and the like), by their
  // stored name, so a container writer writes them back unchanged.
  struct Named {
    QByteArray name;
    QByteArray data;
    bool operator==(const Named&) const = default;
  };
  std::vector<Named> otherSections;

  bool operator==(const Sections&) const = default;
};

}  // namespace dwg

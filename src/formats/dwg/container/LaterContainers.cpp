// Chooses the container reader of a DWG file of R2004 and later by its version text.
#include "formats/dwg/container/LaterContainers.h"

#include "formats/dwg/container/PagedContainer.h"
#include "formats/dwg/container/R2007Container.h"

namespace dwg {

bool IsLaterContainer(const QByteArray& file) {
  const QByteArray version = file.left(6);
  return version == "AC1018" || version == "AC1021" || version == "AC1024" || version == "AC1027" ||
         version == "AC1032";
}

FileResult ReadLaterContainer(const QByteArray& file, Sections& sections) {
  if (file.startsWith("AC1021"))
    return ReadR2007Container(file, sections);
  if (IsLaterContainer(file))
    return ReadPagedContainer(file, sections);
  FileResult result;
  result.Fail(QStringLiteral("The file is not a DWG drawing of R2004 or later."));
  return result;
}

}  // namespace dwg

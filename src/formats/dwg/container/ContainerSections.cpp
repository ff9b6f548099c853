// The steps the readers of the later containers share.
#include "formats/dwg/container/ContainerSections.h"

#include "formats/dwg/container/PagedLayout.h"

namespace dwg::container {

// Reads the plain fields ahead of the file header, keeps the section names a map gives, and turns
// faults raised during a read into a failed result. For each name in the map a reader calls Wants
// and, if it answers true, Store with the section's bytes. RequireObjectSections comes last, since
// it checks the names that Wants has recorded. RunContainerRead wraps the whole read.
Sections FirstFields(const ByteView& file, const QByteArray& versionText, dxf::Version version) {
  Sections read;
  read.version = version;
  read.versionText = versionText;
  read.maintenanceVersion = file.U8(0x0B, "the maintenance version");
  read.codePage = file.U16(0x13, "the code page");
  return read;
}

bool SectionGatherer::Wants(const QByteArray& name) {
  if (name.isEmpty())
    return false;
  if (m_names.contains(name))
    Fail(QStringLiteral("The DWG file is damaged: its section map names %1 twice.").arg(QString::fromLatin1(name)));
  m_names.insert(name);
  return true;
}

void SectionGatherer::Store(const QByteArray& name, QByteArray data) {
  if (QByteArray* known = KnownSection(m_sections, name))
    *known = std::move(data);
  else
    m_sections.otherSections.push_back({name, std::move(data)});
}

void SectionGatherer::RequireObjectSections() const {
  // Looks at names, not bytes, so a required section that is named but empty passes.
  for (const char* required : {kHeaderName, kClassesName, kHandlesName, kObjectsName})
    if (!m_names.contains(QByteArray(required)))
      Fail(QStringLiteral("The DWG file is damaged: it has no %1 section.").arg(QLatin1String(required)));
}

// Exceptions of other types pass through to the caller.
FileResult RunContainerRead(const std::function<void(FileResult&)>& read) {
  FileResult result;
  try {
    read(result);
  } catch (const ContainerError& error) {
    result.Fail(error.text, error.offset);
  } catch (const std::bad_alloc&) {
    result.Fail(QStringLiteral("The DWG file is too large to be read into memory."));
  }
  return result;
}

}  // namespace dwg::container

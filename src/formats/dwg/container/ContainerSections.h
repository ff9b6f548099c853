// What the readers of the later containers (R2004 to R2018) do alike: the
// fields before the file header, the sections their maps name, and the
// faults that become the result's failure.
#pragma once

#include "formats/dwg/DwgSections.h"
#include "formats/dwg/container/ContainerBytes.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QSet>

#include <functional>

namespace dwg::container {

// The version, maintenance release and code page every later file keeps at
// the same places before its file header.
Sections FirstFields(const ByteView& file, const QByteArray& versionText, dxf::Version version);

// Gathers the sections a section map names into `sections`, each name once.
class SectionGatherer {
public:
  explicit SectionGatherer(Sections& sections) : m_sections(sections) {}
  // Whether a section of this name is to be read: not the empty one that
  // opens a map; a name given twice is damage.
  bool Wants(const QByteArray& name);
  // Puts a section read into its member of the sections, or among the others.
  void Store(const QByteArray& name, QByteArray data);
  // Fails unless the sections the object reader cannot do without were named.
  void RequireObjectSections() const;

private:
  Sections& m_sections;
  QSet<QByteArray> m_names;
};

// Runs a container read: a fault it raises and a lack of memory become the
// result's failure.
FileResult RunContainerRead(const std::function<void(FileResult&)>& read);

}  // namespace dwg::container

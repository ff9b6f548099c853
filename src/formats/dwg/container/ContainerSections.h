// What the readers of the later containers (R2004 to R2018) do alike: the
// fields before the file header, the sections their maps name, and the
// faults that become the result's failure.
#pragma once

#include "formats/dwg/DwgSections.h"
#include "formats/dwg/container/ContainerBytes.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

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

// Puts a section together from its pages in their order: each page one the
// page map lists and no other section uses, at an offset inside the section
// past the page before; gaps and the end are zeros. `readPage(record, page)`
// reads a page; `where(record)` is its place in the file for the messages.
template <class Page, class Records, class ReadPage, class Where>
QByteArray AssembleSection(const QString& name, qint64 size, qint64 maxPageSize, const std::vector<Page>& sectionPages,
                           const Records& records, QSet<qint64>& used, SectionBudget& budget, ReadPage readPage,
                           Where where) {
  budget.Take(size, name);
  QByteArray data;
  for (const Page& page : sectionPages) {
    const auto record = records.constFind(page.id);
    if (record == records.constEnd())
      Fail(QStringLiteral("The DWG file is damaged: section %1 names page %2, which the page map lacks.")
               .arg(name)
               .arg(page.id));
    if (used.contains(page.id))
      Fail(QStringLiteral("The DWG file is damaged: page %1 belongs to more than one section.").arg(page.id),
           where(*record));
    used.insert(page.id);
    if (page.offset < data.size() || page.offset > size)
      Fail(QStringLiteral("The DWG file is damaged: the pages of section %1 overlap or lie outside it.").arg(name),
           where(*record));
    data.append(QByteArray(qsizetype(page.offset - data.size()), '\0'));
    data.append(readPage(*record, page));
    if (data.size() > size + maxPageSize)
      Fail(QStringLiteral("The DWG file is damaged: the pages of section %1 hold more than its size.").arg(name),
           where(*record));
  }
  if (data.size() < size)
    data.append(QByteArray(qsizetype(size - data.size()), '\0'));
  data.truncate(qsizetype(size));
  return data;
}

// Runs a container read: a fault it raises and a lack of memory become the
// result's failure.
FileResult RunContainerRead(const std::function<void(FileResult&)>& read);

}  // namespace dwg::container

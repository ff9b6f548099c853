// The paged, compressed DWG container of R2004 and later (AC1018, AC1024,
// AC1027, AC1032): a file's bytes into its sections and sections into bytes.
#pragma once

#include "formats/dwg/DwgSections.h"
#include "util/FileResult.h"

#include <QByteArray>

#include <vector>

namespace dwg {

// Reads every section of `file`, each page checked against its checksum, into
// `sections`; on failure the result names the fault and `sections` is left
// as it was.
FileResult ReadPagedContainer(const QByteArray& file, Sections& sections);

// A compressed section handed over as its pages, each compressed once filled
// (the last padded with zeros), and the size of its bytes. The pages' records
// lie one after another as the file holds them, each header left for the
// container to fill, since it names the page's place in the file.
struct CompressedPages {
  struct Page {
    qint64 at = 0;  // in records
    qint64 storedSize = 0;
    quint32 dataSum = 0;
  };
  qint64 size = 0;
  QByteArray records;
  std::vector<Page> pages;
};

// Takes a compressed section's bytes as they are written and compresses each
// page once it is full, so that a large section is never held whole.
class PagedSectionWriter {
public:
  // Room for the records of about this many bytes (pages not touched take no memory).
  void Reserve(qint64 bytes) { m_done.records.reserve(qsizetype(bytes)); }
  void Append(const QByteArray& bytes);
  // The bytes appended.
  [[nodiscard]] qint64 Size() const { return m_done.size + m_open.size(); }
  // The pages, the last one compressed now.
  CompressedPages Finish();

private:
  void CompressOpenPage();
  QByteArray m_open;  // the page being filled
  CompressedPages m_done;
};

// Writes `sections` as an AC1032 (R2018) file: the header, classes, handles
// and objects compressed, the preview, summary and application information
// stored as they are, then the section map, the page map and the header's copy.
// Objects given as pages are written from them instead of sections.objects:
// their records become the file, the pages before them put in front.
FileResult WritePagedContainer(const Sections& sections, QByteArray& file, CompressedPages* objects = nullptr);

}  // namespace dwg

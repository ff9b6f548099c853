// The received text style records as three parallel string lists of the
// drawing's extended data, one occurrence per record.
#include "formats/ReceivedTextStyles.h"

#include "entities/XDataMgr.h"

namespace {

// One record is spread over the three lists at the same index, so they must be written and removed
// together. The name list alone tells how many records there are.
const QString kStyleName = QStringLiteral("DWGKEPTSTYLE");
const QString kStyleFile = QStringLiteral("DWGKEPTSTYLEFILE");
const QString kStyleFace = QStringLiteral("DWGKEPTSTYLEFACE");

bool Holds(const std::vector<dxf::TextStyleRecord>& records, const QString& name) {
  for (const dxf::TextStyleRecord& record : records)
    if (record.name.compare(name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

}  // namespace

std::vector<dxf::TextStyleRecord> ReceivedTextStyleRecords(const dxf::Database& db) {
  std::vector<dxf::TextStyleRecord> records;
  for (const dxf::TextStyleRecord& record : db.textStyles)
    if (!record.name.isEmpty() && !Holds(records, record.name))
      records.push_back(record);
  return records;
}

void KeepReceivedTextStyles(XDataMgr& drawing, const std::vector<dxf::TextStyleRecord>& records, bool replace) {
  // This has to come before the kept records are read below; otherwise the old names would still
  // block new records that share them.
  if (replace) {
    drawing.RemoveStrings(kStyleName);
    drawing.RemoveStrings(kStyleFile);
    drawing.RemoveStrings(kStyleFace);
  }
  std::vector<dxf::TextStyleRecord> kept = ReceivedTextStyles(drawing);
  for (const dxf::TextStyleRecord& record : records) {
    if (record.name.isEmpty() || Holds(kept, record.name))
      continue;
    // Taken before the name is stored, because storing it raises the count. With 3 records kept
    // the new one goes to index 3 in all three lists.
    const int index = drawing.Count(kStyleName, XData::kindString);
    drawing.SetString(kStyleName, index, record.name);
    drawing.SetString(kStyleFile, index, record.fontFile);
    drawing.SetString(kStyleFace, index, record.typeface);
    // Noted here too, so that a name occurring twice among the new records is stored once.
    kept.push_back(record);
  }
}

std::vector<dxf::TextStyleRecord> ReceivedTextStyles(const XDataMgr& drawing) {
  std::vector<dxf::TextStyleRecord> records;
  const int count = drawing.Count(kStyleName, XData::kindString);
  for (int i = 0; i < count; ++i) {
    dxf::TextStyleRecord record{drawing.GetString(kStyleName, i), drawing.GetString(kStyleFile, i),
                                drawing.GetString(kStyleFace, i)};
    // Checked on reading as well: if the stored data repeats a name, the first occurrence counts.
    if (!record.name.isEmpty() && !Holds(records, record.name))
      records.push_back(std::move(record));
  }
  return records;
}

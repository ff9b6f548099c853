// The fixed numbers of the paged DWG container (R2004, R2010 to R2018) that
// its reader and writer share: page kinds, header places, section names.
#pragma once

#include "formats/dwg/DwgSections.h"

#include <QByteArray>
#include <QtGlobal>

namespace dwg::container {

inline constexpr quint32 kPageMapPage = 0x41630E3B;
inline constexpr quint32 kSectionMapPage = 0x4163003B;
inline constexpr quint32 kDataPage = 0x4163043B;
// A data page's 32-byte header is masked with this, xor the page's address.
inline constexpr quint32 kDataPageMask = 0x4164536B;
inline constexpr qint64 kSystemPageHeader = 20;
inline constexpr qint64 kDataPageHeader = 32;
// The encrypted file header lies at 0x80; the pages start at 0x100.
inline constexpr qint64 kEncryptedHeaderAt = 0x80;
inline constexpr qint64 kEncryptedHeaderSize = 0x6C;
inline constexpr qint64 kFirstPageAt = 0x100;
inline constexpr char kFileId[] = "AcFssFcAJMB";  // with its NUL, 12 bytes
// The usual largest decompressed page of a compressed section.
inline constexpr qint64 kCompressedPageSize = 0x7400;

inline constexpr char kHeaderName[] = "AcDb:Header";
inline constexpr char kClassesName[] = "AcDb:Classes";
inline constexpr char kHandlesName[] = "AcDb:Handles";
inline constexpr char kObjectsName[] = "AcDb:AcDbObjects";
inline constexpr char kPreviewName[] = "AcDb:Preview";
inline constexpr char kSummaryInfoName[] = "AcDb:SummaryInfo";
inline constexpr char kAppInfoName[] = "AcDb:AppInfo";

// The member of `sections` that holds the section of this stored name, or
// null for a name the object reader does not read.
template <class SectionsT>  // Sections or const Sections
auto KnownSection(SectionsT& sections, const QByteArray& name) -> decltype(&sections.header) {
  if (name == kHeaderName)
    return &sections.header;
  if (name == kClassesName)
    return &sections.classes;
  if (name == kHandlesName)
    return &sections.handles;
  if (name == kObjectsName)
    return &sections.objects;
  if (name == kPreviewName)
    return &sections.preview;
  if (name == kSummaryInfoName)
    return &sections.summaryInfo;
  if (name == kAppInfoName)
    return &sections.appInfo;
  return nullptr;
}

}  // namespace dwg::container

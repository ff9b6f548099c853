// The text style records a received DXF or DWG drawing came with, kept in the
// drawing's extended data (so through the native file too), so that its
// export writes every record back as the file had it: the standard style's
// own font, and styles no text uses.
#pragma once

#include "formats/database/DxfDatabase.h"

#include <vector>

class XDataMgr;

// The file's named style records, each name once (any case), in its order.
std::vector<dxf::TextStyleRecord> ReceivedTextStyleRecords(const dxf::Database& db);
// Joins the records to those the drawing keeps; a name it keeps already
// stays as it is (a merged file does not change the drawing's own). With
// replace the drawing's kept records go first.
void KeepReceivedTextStyles(XDataMgr& drawing, const std::vector<dxf::TextStyleRecord>& records, bool replace);
// The records the drawing keeps; none for a drawing that came from no file.
std::vector<dxf::TextStyleRecord> ReceivedTextStyles(const XDataMgr& drawing);

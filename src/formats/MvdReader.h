// Morvane drawings (".MVD"), symbol libraries (".MVS") and font files
// (".MVF") turned into program objects and definitions. Every read is
// bounded by its record, section and file; a damaged file throws
// MvdFormatError with the reason and the caller keeps nothing of it.
#pragma once

#include "components/CComponentDefinition.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "platform/ColorRef.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

class CLayerTable;
class CLinetypeMgr;
class CDrawObject;
struct ForeignDrawingContent;

struct MvdFormatError {
  QString text;
};

// A cursor over one record's (or section's) bytes, little-endian; a read past
// the end throws, as does a double or single that is not finite.
class MVDBuffer {
public:
  explicit MVDBuffer(QByteArrayView data) : m_data(data) {}
  int Int16();
  int UInt16();
  qint32 Int32();
  int Byte();
  QByteArrayView Bytes(qsizetype count);
  double Double();
  double Single();
  CFPoint Point();
  void Skip(qsizetype count);
  void Rewind() { m_pos = 0; }
  void Seek(qsizetype pos);
  // A fixed field of `width` characters: those before the first zero byte.
  QString Name(qsizetype width);
  [[nodiscard]] qsizetype Pos() const { return m_pos; }
  [[nodiscard]] qsizetype Remaining() const { return m_data.size() - m_pos; }
  [[nodiscard]] bool AtEnd() const { return m_pos >= m_data.size(); }

private:
  void Need(qsizetype count) const;
  QByteArrayView m_data;
  qsizetype m_pos = 0;
};

// A linetype of the file: built in, or from its linetype section.
struct MVLT {
  QString name;
  int number = 0;
  char unit = 'D';
  std::vector<double> dashes;
  int programLinetype = 0;  // 0 until made
};

struct ByLayerStruct {
  int kind = 0;
  int layer = 0;
  int color = 0;
  int linetype = 0;
  int width = 0;
};

class MVDRead {
public:
  static constexpr int kNameWidth = 33;

  // The linetypes made for the file's numbers go to `linetypes` (null maps
  // every number to 0); layer names to `layers` (null: not named).
  MVDRead(CLinetypeMgr* linetypes, CLayerTable* layers);

  // The palette entry; every number, negative ones too, is brought into 0..255.
  [[nodiscard]] COLORREF GetColor(int number) const;
  void GetByLayerProperties(int layer, int& color, int& linetype, int& width) const;
  int GetLinetype(int number);
  [[nodiscard]] bool HasLinetypeName(const QString& name) const;
  [[nodiscard]] const std::vector<MVLT>& Linetypes() const { return m_types; }

  // The whole drawing: layer and linetype section, by-layer section,
  // component section (definitions appended), object section (objects).
  void ReadSections(const QByteArray& file, ComponentDefList& definitions, CDrawObjectArray& objects);
  // One object record from the stream, its objects appended to the target.
  void ReadObjectRecord(MVDBuffer& in, CDrawObjectArray& target, int depth = 0);
  // A symbol library's definitions; false for a version below 2 or an empty section.
  bool ReadSymbols(const QByteArray& file, ComponentDefList& definitions);

  // Applies one property sub-record to the object.
  void ApplyProperty(QByteArrayView bytes, int code, CDrawObject& object);
  void ApplyDimProperty(QByteArrayView bytes, int code, CDrawObject& object);

private:
  void DecodeEntityRecord(int type, QByteArrayView data, CDrawObjectArray& target);
  void ReadGroup(int type, MVDBuffer& in, CDrawObjectArray& target, int depth);
  void ApplyGeneralProperties(QByteArrayView bytes, CDrawObject& object);
  void ApplyTextProperties(QByteArrayView bytes, CDrawObject& object);
  // Property sub-records from the stream; `closed` learns a code 32 value.
  void ReadProperties(MVDBuffer& in, int count, CDrawObject& object, int* closed = nullptr);

  CLinetypeMgr* m_linetypeMgr;
  CLayerTable* m_layers;
  std::vector<MVLT> m_types;
  std::vector<ByLayerStruct> m_byLayer;
};

// "Error Reading: %s - please send to Trelvar technical support".
QString MvdReadErrorText(const QString& path);

// Reads the drawing whole into the content (layer names into `layers`, a copy
// the caller applies); a file that cannot be read or is damaged fails with
// the message and the reason and hands over nothing.
FileResult ReadMVDDrawing(const QString& path, CLayerTable& layers, CLinetypeMgr* linetypes,
                          ForeignDrawingContent& content);
// The two corners of the drawing header section; false when the file cannot
// be read, the section is empty or its first value is not 0.
bool GetMVDFileExtents(const QString& path, CFRect& extents);

// A symbol library: one definition per symbol. Fails with the message for a
// damaged file; a version below 2 or an empty library section adds nothing.
FileResult ReadMVSSymbolLibrary(const QString& path, ComponentDefList& definitions);
// A font file: one definition per glyph, named after the font and the
// character; a glyph the file ends inside is left out.
FileResult ReadOldSymbolFile(const QString& path, ComponentDefList& definitions);
// The object of one stroke of a font file, appended to the members.
void AddOldSymbolObject(CDrawObjectArray& members, int kind, const std::vector<CFPoint>& points);

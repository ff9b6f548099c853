// CAttribute: named label and value pairs with a text size, colour, offset and
// display flags. The same record is a drawing's attribute definition, a
// component definition's attribute definition and the values attached to one
// placement; it is a plain value, copied into arrays, never shared.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>
#include <QStringList>

#include <vector>

class CArchive;
class CDrawObjectArray;
class CFSize;
class CFTransform;

class CAttribute {
public:
  CAttribute() = default;

  // --- Fields: labels and values always have the same length.
  void AddField(const QString& label, const QString& value);
  // Append to one array only, while a definition is entered field by field;
  // the other array is padded so both keep the same length.
  void AppendLabel(const QString& label);
  void AppendValue(const QString& value);
  // Entry i, growing both arrays when i lies past the end; a negative i does nothing.
  void SetLabel(int index, const QString& label);
  void SetValue(int index, const QString& value);
  // Entry i; empty past the end.
  [[nodiscard]] QString GetLabel(int index) const;
  [[nodiscard]] QString GetValue(int index) const;
  [[nodiscard]] int GetFieldCount() const { return int(m_values.size()); }
  void ClearFields();

  [[nodiscard]] double GetSize() const { return m_size; }
  void SetSize(double size) { m_size = size; }
  [[nodiscard]] const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  [[nodiscard]] CFPoint GetOffset() const { return m_offset; }
  void SetOffset(const CFPoint& offset) { m_offset = offset; }
  [[nodiscard]] int GetColorIndex() const { return m_colorIndex; }
  void SetColorIndex(int color) { m_colorIndex = color; }
  [[nodiscard]] int GetDisplayFlag() const { return m_displayFlag; }
  void SetDisplayFlag(int flag) { m_displayFlag = flag; }
  [[nodiscard]] int GetLabelFlag() const { return m_labelFlag; }
  void SetLabelFlag(int flag) { m_labelFlag = flag; }
  // Non-zero: the text stays horizontal whatever the placement's angle.
  [[nodiscard]] int GetKeepHorizontal() const { return m_keepHorizontal; }
  void SetKeepHorizontal(int flag) { m_keepHorizontal = flag; }

  // size x the smaller of the two signed factors.
  void ScaleSize(const CFSize& scale);
  // The offset follows the transform; the size is scaled by the smaller
  // signed scale factor of it (negative under a mirror).
  void Transform(const CFTransform& t);

  // The size hint written before each record in a placement; readers ignore it.
  [[nodiscard]] int GetStoredSize() const;
  void Write(CArchive& ar) const;
  // Answers true when the record carried the newer layout's name tag (its
  // size is absolute); an older record's size was relative to the scale.
  bool Read(CArchive& ar);

  // Appends at most one text line showing the attribute to out, built in the
  // placement's attribute frame (insertion point and angle in radians).
  // Answers 1 when one was appended.
  int BuildTextObjects(CDrawObjectArray& out, const CFPoint& insertion, double angle, int forceDisplay,
                       int forceLabels) const;
  int BuildTextObjectsAtOrigin(CDrawObjectArray& out) const;

  // Whether the display settings show the attribute when nothing forces it.
  [[nodiscard]] bool IsShown() const;

  friend bool operator==(const CAttribute&, const CAttribute&) = default;

private:
  double m_size = 1.0;
  QString m_name = QStringLiteral("UNNAMED");
  CFPoint m_offset;
  int m_colorIndex = 2;
  int m_displayFlag = 1;
  int m_labelFlag = 1;
  int m_keepHorizontal = 1;
  QStringList m_labels;
  QStringList m_values;
};

using CAttributeArray = std::vector<CAttribute>;

// An int32 count, then the records; reading appends each record read.
void WriteAttributeList(CArchive& ar, const CAttributeArray& list);
void ReadAttributeList(CArchive& ar, CAttributeArray& list);

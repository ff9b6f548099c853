// The short English name of a drawing object for lists, selection reports, the properties
// window and status texts, and the longer description of a terrain contour line.
#pragma once

#include <QString>

// What the names ask of a drawing object; the drawing object model answers these
// exactly as its objects do (same member names, same defaults).
class CNameableObject {
public:
  virtual ~CNameableObject() = default;

  // The object's type code, 1 to 25 (10 radial, 11 diameter dimension); 0 for none.
  [[nodiscard]] virtual int GetTypeCode() const = 0;
  // The short name of the object's kind (Latin-1); empty for an unknown kind.
  [[nodiscard]] virtual const char* GetKindName() const = 0;
  // A complex curve whose curve type is 2 (polyline with bulges); false for other objects.
  [[nodiscard]] virtual bool IsPolylineType() const { return false; }
  // Extended values by name, 0 when missing.
  [[nodiscard]] virtual int GetXDataInt(const QString& name) const = 0;
  [[nodiscard]] virtual double GetXDataDouble(const QString& name) const = 0;
  // Holds a terrain surface face: the base reads the mark, the integer
  // "SURFTRI" 1; a kind that keeps its faces elsewhere answers itself.
  [[nodiscard]] virtual bool HoldsSurfaceFace() const { return GetXDataInt(QStringLiteral("SURFTRI")) == 1; }
};

// Empty for no object or an unknown type code; surveying marks add " [...]" parts.
QString GetObjectTypeName(const CNameableObject* object);
// Empty when the object is not a contour line.
QString GetContourDescription(const CNameableObject& object);

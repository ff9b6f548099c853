// What the dimension commands ask of any dimension or leader: its settings,
// its three texts, its generated pieces and where and how a text taken from it stands.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

class CDrawObjectArray;
class DimSettings;

class IDimensionObject {
public:
  virtual const DimSettings& GetDimSettings() const = 0;
  // Takes a copy of the whole record; the pieces are generated again.
  virtual void SetDimSettings(const DimSettings& settings) = 0;
  virtual void GetDimTexts(QString& override, QString& prefix, QString& suffix) const = 0;
  virtual void SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) = 0;
  // One typed answer: "#" stands for the measured value.
  virtual void SetDimTextFromEntry(const QString& entry) = 0;
  // The generated pieces, made on demand; owned by the dimension.
  virtual const CDrawObjectArray& GetPieceList() const = 0;
  // The insertion point of a text typed after the dimension's text.
  virtual CFPoint GetNextLinePoint() const = 0;

  // How a text line made with this dimension's lettering stands: its angle
  // (radians), and whether it takes the justification of texts appended to
  // dimensions (a linear dimension) or the dimension's line spacing (a leader).
  struct LetteringText {
    double angle = 0.0;
    bool appendJustified = false;
    bool takesLineSpacing = false;
  };
  [[nodiscard]] virtual LetteringText GetLetteringText() const = 0;

protected:
  ~IDimensionObject() = default;
};

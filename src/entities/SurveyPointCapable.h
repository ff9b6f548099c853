// The survey point capability: point number, description and label settings
// of points that carry them. An entity opts in by deriving from
// ISurveyPointObject and answering itself from CDrawObject::AsSurveyPoint.
#pragma once

class QString;

class ISurveyPointObject {
public:
  [[nodiscard]] virtual bool HasPointNumber() const = 0;
  // A number stored as an integer is stored as text on the first read.
  virtual void GetPointNumber(QString& text) = 0;
  virtual void SetPointNumber(const QString& text) = 0;
  virtual void GetDescription(QString& text) const = 0;
  virtual void SetDescription(const QString& text) = 0;
  // The point carries label settings of its own.
  [[nodiscard]] virtual bool HasLabelSettings() const = 0;

protected:
  ~ISurveyPointObject() = default;
};

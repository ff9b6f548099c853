// "PT" places numbered survey points one after another: a location (picked,
// typed or given by a point number), optionally a description and an
// elevation, the duplicate check, the point with its labels in one undo
// level, and the next number proposed after the drawing's highest.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <QString>

#include <vector>

class CDrawObjectArray;
class CPointObject;

class CSurveyPointCommand : public CCommand {
  DECLARE_SERIAL(CSurveyPointCommand)

public:
  static constexpr int kFirstPoint = 0;
  static constexpr int kNextPoint = 1;
  static constexpr int kDescription = 2;
  static constexpr int kElevation = 3;

  QString GetTitle() const override { return QStringLiteral("Survey Point"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool IsPointStep() const override { return GetStep() <= kNextPoint; }
  bool IsWaitingForValue() const override { return GetStep() >= kDescription; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  CCommandResult OnPointInputXY(const Point3D& point) override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  bool OnUndoInCommand() override;
  void OnCancel() override;

  // The number the next point gets (the options dialog may change it).
  const QString& GetNumber() const { return m_number; }
  void SetNumber(const QString& number) { m_number = number; }
  int GetPlacedCount() const { return m_placedCount; }
  // The last description used, offered by the next run for the rest of the
  // program's run.
  static QString& LastDescription();
  // The COGO window's placement: number, location, description and, unless
  // noElevation, the elevation; the duplicate check as for a pick.
  void PlaceTypedPoint(const QString& number, const Point3D& location, const QString& description,
                       bool noElevation);

  // Switches (the options dialog's).
  bool m_numberLabel = true;
  bool m_descriptionLabel = true;
  bool m_elevationLabel = true;
  bool m_coordinateLabel = true;
  bool m_askDescription = false;
  bool m_askElevation = false;
  bool m_noElevation = false;
  bool m_addPoints = false;
  QString m_pointFile;
  QString m_description;
  double m_elevation = 0.0;

private:
  void TakeLocation(const Point3D& point);
  void OpenSurveyPointOptions();
  void PlaceSurveyPoint();
  void MakeSurveyPoint(CDrawObjectArray& made);
  void UndoLastSurveyPoint();
  // The highest first field of the point file; false without a readable file.
  bool NextNumberFromPointFile(QString& base) const;
  [[nodiscard]] QString PointFilePath() const;
  void AppendRunPoints();

  Point3D m_location{};
  QString m_number;
  bool m_prefill = false;
  bool m_fromFile = false;
  std::vector<CPointObject*> m_runPoints;  // not owned: the drawing holds them
  int m_placedCount = 0;
  int m_savedLayer = 0;
};

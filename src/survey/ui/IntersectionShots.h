// The three intersection shots: a bearing from each of two stations, a
// bearing from one and a distance from the other, or a distance from each.
// The circle cases show both solutions, "A" and "B", for the user to choose.
#pragma once

#include "survey/ui/CShotBaseCommand.h"

class CBearingBearingCommand : public CShotBaseCommand {
  DECLARE_SERIAL(CBearingBearingCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Bearing-Bearing Intersect Point"); }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // Each text typed in turn, then the new number, description and elevation (0: none).
  void SetInputs(const QStringList& texts, const QString& number, const QString& description,
                 double elevation);
};

class CBearingDistanceCommand : public CShotBaseCommand {
  DECLARE_SERIAL(CBearingDistanceCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Bearing-Distance Intersect"); }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void SetInputs(const QStringList& texts, const QString& number, const QString& description,
                 double elevation);
};

class CDistanceDistanceCommand : public CShotBaseCommand {
  DECLARE_SERIAL(CDistanceDistanceCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Distance-Distance Intersect Point"); }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void SetInputs(const QStringList& texts, const QString& number, const QString& description,
                 double elevation);
};

// The general shot: traverse and sideshot from a station and backsight, and
// the intersection cases from two stations, step by step from typed texts.
#pragma once

#include "survey/ui/CShotBaseCommand.h"

class CShotCommand : public CShotBaseCommand {
  DECLARE_SERIAL(CShotCommand)

public:
  // The steps of the typed texts.
  static constexpr int kStationStep = 0;
  static constexpr int kBacksightStep = 1;
  static constexpr int kAngleStep = 2;
  static constexpr int kDistanceStep = 3;
  static constexpr int kSecondStationStep = 4;
  static constexpr int kSecondBacksightStep = 5;
  static constexpr int kSecondAngleStep = 6;
  static constexpr int kSecondDistanceStep = 7;
  static constexpr int kNumberStep = 8;

  QString GetTitle() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

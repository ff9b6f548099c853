// CCommandResult, a command's answer to one point input.
#pragma once

#include "geometry/CFPoint.h"

class CCommandResult {
public:
  static constexpr int kGoesOn = 0;
  static constexpr int kDone = 1;  // the step or the command is done

  CCommandResult() = default;
  explicit CCommandResult(int status) : m_status(status) {}

  bool IsDone() const { return m_status == kDone; }

  int m_status = kGoesOn;
  int m_value = 0;
  CFPoint m_point;
};

// Failures inside the integer polygon engine. They travel as one exception type and
// the entry point turns them into its result codes.
#pragma once

#include <exception>

enum PolyErrorCode : int {
  kPolyOk = 0,
  kPolyOutOfMemory = 1,
  kPolyHoleWithoutRegion = 3,
};

class CPolyEngineError : public std::exception {
public:
  explicit CPolyEngineError(int code) : m_code(code) {}
  [[nodiscard]] int Code() const { return m_code; }
  [[nodiscard]] const char* what() const noexcept override {
    return m_code == kPolyOutOfMemory ? "polygon engine: out of memory"
                                      : "polygon engine: hole without region";
  }

private:
  int m_code;
};

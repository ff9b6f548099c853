// A printer system for print tests: the printers named (none by default, so
// that the output is a PDF), each with a letter page and quarter-inch margins.
#pragma once

#include "print/PrinterDeviceSettings.h"

#include <QStringList>

class LetterPrinterSystem final : public PrinterSystem {
public:
  [[nodiscard]] QStringList PrinterNames() const override { return names; }
  [[nodiscard]] QString DefaultPrinterName() const override { return names.value(0); }
  bool PageMetrics(const CPrinterDeviceSettings&, PrinterPageMetrics& out) const override {
    out = {{8.5, 11}, {8.0, 10.5}, {0.25, 0.25}};
    return true;
  }
  QStringList names;
};

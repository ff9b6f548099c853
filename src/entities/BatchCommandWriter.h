// What an entity asks of the batch writer when it writes itself as macro
// commands. The save-as-batch command of the macro language implements it.
#pragma once

#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"

#include <QString>

class CTextSettings;
class DimSettings;

class BatchCommandWriter {
public:
  virtual ~BatchCommandWriter() = default;

  // The property commands; each is written only when its value differs from
  // the last one written.
  virtual void WriteLayer(int layer) = 0;
  virtual void WriteWidth(int width) = 0;
  virtual void WriteLinetype(int lineType) = 0;
  virtual void WriteColor(COLORREF color) = 0;
  // The two-letter code of the command with that id and a comma.
  virtual void WriteCommand(int commandId) = 0;
  // " %.6f,%.6f;\n" in user units.
  virtual void WritePoint(const CFPoint& p) = 0;
  // " %.6f,%.6f,PU;\n" in user units.
  virtual void WritePointPenUp(const CFPoint& p) = 0;
  // A text's settings as commands, ahead of the text's own lines.
  virtual void WriteTextSettings(const CTextSettings& /*settings*/) {}
  // A dimension's or leader's settings as commands, ahead of its own command.
  virtual void WriteDimensionSettings(const DimSettings& /*settings*/) {}
  // One raw line, written as it is.
  virtual void WriteText(const QString& /*text*/) {}
};

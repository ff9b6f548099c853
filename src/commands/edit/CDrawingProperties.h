// The drawing's current colour, width, layer and linetype as one record that
// runs the current-properties dialog: "PP" asks with the current values, the
// view's object properties preset an object's so that OK makes them current.
#pragma once

#include "commands/CCommand.h"
#include "platform/ColorRef.h"

class CDrawingProperties {
public:
  static constexpr COLORREF kNoColour = 0x99999999u;

  explicit CDrawingProperties(int focusId) : m_focusId(focusId) {}
  virtual ~CDrawingProperties() = default;
  CDrawingProperties(const CDrawingProperties&) = delete;
  CDrawingProperties& operator=(const CDrawingProperties&) = delete;

  // Presets the values (a locked layer is refused with its message).
  void SetValues(COLORREF colour, int layer, int width, int linetype);
  // 1 after OK (the values are current), 0 after Cancel (nothing changed).
  int Run();

  COLORREF m_colour = kNoColour;
  int m_width = 0;
  int m_layer = 0;
  int m_linetype = 0;
  int m_focusId = 0;
  int m_valuesGiven = 0;
};

// "PP": the current-properties dialog.
class CDrawingPropertiesCommand : public CCommand {
  DECLARE_SERIAL(CDrawingPropertiesCommand)

public:
  bool Start() override;
};

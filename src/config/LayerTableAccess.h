// What the settings store asks of a drawing tab's layer table: the states of a
// layer, whether it accepts new data, its name and label. The layer table of
// the drawing model implements it.
#pragma once

#include <QString>

class LayerTableAccess {
public:
  virtual ~LayerTableAccess() = default;

  [[nodiscard]] virtual bool IsDisplayed(int layer) const = 0;
  [[nodiscard]] virtual bool IsProtected(int layer) const = 0;
  [[nodiscard]] virtual bool IsLocked(int layer) const = 0;
  [[nodiscard]] virtual bool IsNoPrint(int layer) const = 0;
  virtual void SetDisplayed(int layer, bool on) = 0;
  virtual void SetProtected(int layer, bool on) = 0;
  virtual void SetLocked(int layer, bool on) = 0;
  virtual void SetNoPrint(int layer, bool on) = 0;

  // New objects may be placed on the layer (it is not locked for new data, or
  // locked layers may take data).
  [[nodiscard]] virtual bool AcceptsData(int layer) const = 0;
  // The first layer that is not locked; 0 (with the table's own message) when
  // every layer is locked.
  virtual int FirstUnlockedLayer() = 0;
  // The layer's name; empty for a layer without one.
  [[nodiscard]] virtual QString LayerName(int layer) const = 0;
  // Whether the layer is one of the table's named entries.
  [[nodiscard]] virtual bool IsNamedEntry(int layer) const = 0;
  // The label shown for the layer in lists.
  [[nodiscard]] virtual QString LayerLabel(int layer) const = 0;
};

namespace tv {

// The program-wide maximum number of layers (1024 at start-up, at most 5120).
int MaxLayerCount();
void SetMaxLayerCount(int count);

}  // namespace tv

// The layer table of a drawing tab: per layer number a name of its own, the
// display, protect, lock and no-print states, the by-layer colour number,
// linetype and width, and whether objects use the layer.
#pragma once

#include "drawing/LayerTableAccess.h"

#include <QString>

#include <vector>

class CLayerTable : public LayerTableAccess {
public:
  CLayerTable() = default;

  // The number of a layer name (without regard to case); -1 when none.
  int FindLayer(const QString& name) const;
  // The same, answering whether it was found.
  bool LookupLayerName(const QString& name, int& layer) const;
  // The number from a layer name or a number given as text; -1 when none.
  int LayerFromText(const QString& text) const;
  // The layer's name, or the text of its number when it has none of its own.
  void GetLayerName(int layer, QString& name) const;
  // True when the layer has a name of its own (not empty, not merely its number).
  bool HasName(int layer) const;
  // Gives the layer number a name (ignored outside the layer limit).
  void SetLayerName(int layer, const QString& name);

  int GetCurrentLayer() const { return m_current; }
  // Refuses numbers out of range and locked layers.
  bool SetCurrentLayer(int layer);

  bool IsInUse(int layer) const;
  void SetLayerUsed(int layer, bool used);
  // The first number from 1 below the layer limit without a name and not in
  // use; 0 when none.
  int GetFirstFreeLayer() const;

  // By-layer properties; -1 when the layer has none.
  int GetLayerColor(int layer) const;
  int GetLayerLineType(int layer) const;
  int GetLayerWidth(int layer) const;
  void SetLayerColor(int layer, int colorIndex);
  void SetLayerLineType(int layer, int lineType);
  void SetLayerWidth(int layer, int width);

  // LayerTableAccess
  bool IsDisplayed(int layer) const override;
  bool IsProtected(int layer) const override;
  bool IsLocked(int layer) const override;
  bool IsNoPrint(int layer) const override;
  void SetDisplayed(int layer, bool on) override;
  void SetProtected(int layer, bool on) override;
  void SetLocked(int layer, bool on) override;
  void SetNoPrint(int layer, bool on) override;
  bool AcceptsData(int layer) const override { return !IsLocked(layer); }
  int FirstUnlockedLayer() override;
  QString LayerName(int layer) const override;
  bool IsNamedEntry(int layer) const override { return HasName(layer); }
  // The name when the layer has one, else its number.
  QString LayerLabel(int layer) const override;

  static bool IsValidLayer(int layer) { return layer >= 0 && layer < tv::MaxLayerCount(); }

private:
  struct Entry {
    QString name;
    bool displayed = true;
    bool isProtected = false;
    bool locked = false;
    bool noPrint = false;
    bool inUse = false;
    int color = -1;
    int lineType = -1;
    int width = -1;
  };
  // Null for a layer never touched (all defaults).
  const Entry* Find(int layer) const;
  // Null outside the layer limit.
  Entry* Touch(int layer);

  std::vector<Entry> m_entries;
  int m_current = 0;
};

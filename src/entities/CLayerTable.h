// The layer table of a drawing tab: which layers are shown, in use, protected,
// locked or left out of printing, the layer names, the by-layer colour,
// linetype and width, the editing and snapping rules, and the layer-state texts.
#pragma once

#include "config/LayerTableAccess.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

class CArchive;
class CDrawObject;

// Layer limits: the program-wide number of usable layers is a multiple of
// kLayerLimitStep from kMinLayerLimit to kMaxLayerLimit.
inline constexpr int kMinLayerLimit = 1024;
inline constexpr int kMaxLayerLimit = 5120;
inline constexpr int kLayerLimitStep = 1024;
// One bit per possible layer: layer n is bit n % 8 (least significant first) of byte n / 8.
inline constexpr int kLayerBitBytes = kMaxLayerLimit / 8;
using LayerBits = std::array<quint8, kLayerBitBytes>;

// The number of usable layers; layers 0 to limit - 1 are valid.
int GetLayerLimit();
// Stores the value when it lies from kMinLayerLimit to kMaxLayerLimit; returns it.
int SetLayerLimit(int value);

// The "AllLayerEdit" setting: every layer may be edited, not only the current one.
int GetAllLayerEdit();

// The viewport layer manager's record of one layer: five int32, the second holding the flag.
struct LayerRecord {
  std::array<qint32, 5> Values{};
};
// The 640-byte set to kMaxLayerLimit records and back.
void LayerRecordsFromBits(const LayerBits& bits, std::vector<LayerRecord>& records);
void LayerBitsFromRecords(const std::vector<LayerRecord>& records, LayerBits& bits);

// What a foreign drawing gave a layer that the table does not hold: its
// colour index (0 none), true colour (0x00RRGGBB, -1 none) and lineweight
// (hundredths of a millimetre, 0 none), where the table has no by-layer
// values or its width numbers and palette have none so near. Kept beside the
// table, not stored: an export writes them while the layer's width and colour
// still read the same.
struct LayerExchangeStyle {
  int color = 0;
  qint32 trueColor = -1;
  int lineweight = 0;
};

// What the table tells the main frame, and the frame's freeze of layer names.
// The application installs its own; until then nothing is frozen or refreshed.
class LayerTableFrame {
public:
  virtual ~LayerTableFrame() = default;
  // While true, layer names are not changed.
  [[nodiscard]] virtual bool AreLayerNamesFrozen() const { return false; }
  // A layer's display state changed: resynchronise the quick list and the layer controls.
  virtual void LayerDisplayChanged() {}
  // Every layer's display state changed: refresh the view when there is one.
  virtual void AllLayersDisplayChanged() {}
};
LayerTableFrame& GetLayerTableFrame();
// Installs a frame (null: the neutral one); answers the one it replaces.
LayerTableFrame* SetLayerTableFrame(LayerTableFrame* frame);

// The command ids that may act on protected layers, and those that may act
// on locked ones as well, each sorted. The command rows say which; the
// program hands the lists down at start-up, and until then no command may.
struct LayerRuleExemptions {
  std::vector<unsigned> onProtected;
  std::vector<unsigned> onLocked;
};
const LayerRuleExemptions& GetLayerRuleExemptions();
// Installs the lists every layer table asks (null: none); answers the ones it replaces.
const LayerRuleExemptions* SetLayerRuleExemptions(const LayerRuleExemptions* exemptions);

// The per-layer colour, linetype and width of a layout viewport.
class ViewportLayerProps {
public:
  virtual ~ViewportLayerProps() = default;
  virtual void GetLayerProps(int layer, int& color, int& lineType, int& width) const = 0;
  virtual void SetLayerProps(int layer, int color, int lineType, int width) = 0;
};

// One named layer: its number and name, in the order layers were named.
struct CLayerName {
  qint32 Layer = 0;
  QString Name;
};

class CLayerTable : public LayerTableAccess {
public:
  CLayerTable();
  // Also makes the layer current.
  explicit CLayerTable(int currentLayer);

  // Clamps the layer limit, shows every layer and clears every other state,
  // name and by-layer value, and fills the exemption lists.
  void Init();
  // The five layer sets and the by-layer lists; then the other table's names
  // (names of this table stay unless overwritten).
  void CopyFrom(const CLayerTable& other);

  // ---- Per-layer state. Setters ignore layers outside 0 to limit - 1;
  // getters answer false for them.
  [[nodiscard]] bool IsDisplayed(int layer) const override;
  void SetDisplayed(int layer, bool on) override;
  void SetAllDisplayed(bool on);
  [[nodiscard]] bool IsInUse(int layer) const;
  // The layers in use below the limit, as bits (layer n: bit n % 8 of byte n / 8).
  [[nodiscard]] LayerBits InUseBits() const;
  void SetInUse(int layer, bool on);
  void ClearInUse();
  // True only while "ActivateProtectedLayers" is on.
  [[nodiscard]] bool IsProtected(int layer) const override;
  void SetProtected(int layer, bool on) override;
  void SetAllProtected(bool on);
  // False while locks are ignored.
  [[nodiscard]] bool IsLocked(int layer) const override;
  void SetLocked(int layer, bool on) override;
  void SetAllLocked(bool on);
  [[nodiscard]] bool AnyLocked() const;
  [[nodiscard]] bool IsNoPrint(int layer) const override;
  [[nodiscard]] bool IsPrintable(int layer) const { return IsValidLayer(layer) && !IsNoPrint(layer); }
  void SetNoPrint(int layer, bool on) override;
  void SetAllNoPrint(bool on);

  // Show-all counts every valid layer as displayed; ignore-locks counts none as locked.
  [[nodiscard]] int GetShowAll() const { return m_showAll; }
  void SetShowAll(int on) { m_showAll = on; }
  [[nodiscard]] int GetIgnoreLocks() const { return m_ignoreLocks; }
  void SetIgnoreLocks(int on) { m_ignoreLocks = on; }

  // ---- By-layer colour, linetype and width: -1 none. A getter answers -1
  // outside the lists; a setter ignores the value -2 and layers outside them.
  // The lists cover every possible layer, so values stored for layers above
  // the present limit survive until the limit grows.
  [[nodiscard]] int GetByLayerColor(int layer) const { return ListValue(m_byLayerColor, layer); }
  void SetByLayerColor(int layer, int value) { SetListValue(m_byLayerColor, layer, value); }
  [[nodiscard]] int GetByLayerLineType(int layer) const { return ListValue(m_byLayerLineType, layer); }
  void SetByLayerLineType(int layer, int value) { SetListValue(m_byLayerLineType, layer, value); }
  [[nodiscard]] int GetByLayerWidth(int layer) const { return ListValue(m_byLayerWidth, layer); }
  void SetByLayerWidth(int layer, int value) { SetListValue(m_byLayerWidth, layer, value); }
  [[nodiscard]] bool HasByLayerProps(int layer) const;
  [[nodiscard]] bool AnyByLayerProps() const;
  void ResetByLayerProps();
  [[nodiscard]] LayerExchangeStyle GetExchangeStyle(int layer) const { return m_exchangeStyles.value(layer); }
  void SetExchangeStyle(int layer, const LayerExchangeStyle& style) { m_exchangeStyles.insert(layer, style); }

  // ---- The displayed set as raw bits, and a saved copy of it.
  void SaveDisplayed();
  // Only when a copy is held; the copy is dropped.
  void RestoreDisplayed();
  [[nodiscard]] bool HasSavedDisplayed() const { return m_saved != 0; }
  void GetDisplayedBits(LayerBits& bits) const { bits = m_displayed; }
  void SetDisplayedBits(const LayerBits& bits) { m_displayed = bits; }

  // ---- The current layer and "AllLayerEdit", both kept in the configuration.
  [[nodiscard]] int GetCurrentLayer() const;
  // Sets "CurrentLayer"; when it changed, also the dimension and text layers
  // while "UseCurrentLayerForDims" / "UseCurrentLayerForText" are on. Layers
  // out of range and locked layers are refused (false).
  bool SetCurrentLayer(int layer);
  void SetAllLayerEdit(int on);

  // ---- Names
  // Ignored while the main frame freezes names; an empty name becomes the
  // number as text (which leaves the layer unnamed). Replaces the name of the
  // layer's entry or appends one.
  void SetLayerName(int layer, const QString& name);
  int AssignLayerName(int layer, const QString& name) {
    SetLayerName(layer, name);
    return 1;
  }
  // A proper name: not empty and not digits whose value is the layer's own number.
  [[nodiscard]] bool HasName(int layer) const;
  [[nodiscard]] bool IsUnnamed(int layer) const { return !HasName(layer); }
  // The stored name, else the number as text; answers HasName.
  bool GetLayerName(int layer, QString& name) const;
  // "%d %s" for a named layer, else the number; answers whether a name was used.
  bool GetLayerLabel(int layer, QString& text) const;
  // The first entry whose name matches ignoring case; -1 when none.
  [[nodiscard]] int FindLayer(const QString& name) const;
  bool LookupLayerName(const QString& name, int& layer) const;
  // A layer name, else an all-digit number from 0 up to and including the limit; -1.
  [[nodiscard]] int LayerFromText(const QString& text) const;
  // A name, a number or "number name"; 0 when nothing fits. With create set,
  // a number with a name part names that layer.
  int LayerFromLabel(const QString& text, bool create);
  [[nodiscard]] const std::vector<CLayerName>& GetNames() const { return m_names; }
  // The whole name list at once (a copy writes only the names its objects use).
  void ReplaceNames(std::vector<CLayerName> names);

  // The lowest layer from 1 below the limit that is unnamed and not in use /
  // unnamed / unnamed and not current / unnamed, not current and not in use; 0 when none.
  [[nodiscard]] int FirstFreeLayer() const;
  [[nodiscard]] int FirstUnnamedLayer() const;
  [[nodiscard]] int FirstUnnamedOtherLayer() const;
  [[nodiscard]] int FirstFreeOtherLayer() const;
  // 0 when none.
  [[nodiscard]] int FirstDisplayedLayer() const;
  [[nodiscard]] int HighestLayerInUse() const;
  // When every layer is locked, unlocks layer 0 and says so.
  int FirstUnlockedLayer(bool* unlockedZero = nullptr) override;

  // ---- Rules
  // Any of the entity's layers is displayed or equals the layer limit.
  bool IsObjectDisplayed(CDrawObject& object) const;
  [[nodiscard]] bool IsProtectedFor(int layer, unsigned commandId) const;
  [[nodiscard]] bool IsLockedFor(int layer, unsigned commandId) const;
  [[nodiscard]] bool CanEditOnLayer(int layer, unsigned commandId, bool force, bool force2) const;
  [[nodiscard]] bool IsObjectEditable(int layer, unsigned commandId, bool force, bool force2) const;
  [[nodiscard]] bool CanSnapToLayer(int layer, unsigned commandId) const;
  [[nodiscard]] bool CanAddToLayer(int layer) const;

  // ---- Layer-state texts
  // One line of ten comma-separated fields per layer from 0 to limit - 1.
  void WriteLayerStates(QStringList& lines) const;
  // Kind "nam" names, "sta" states, "dat" both; false when the file cannot be read.
  bool ReadLayerStates(const QString& path, const QString& kind, bool applyByLayer, int nameMode);
  // Writes one line per layer of the order list (0 to limit - 1 when it is
  // empty) and empties the list; false when the file cannot be written.
  bool WriteViewportLayerStates(const QString& path, const std::vector<int>& displayFlags,
                                const ViewportLayerProps& viewport, int currentLayer);
  // Kind "sta" display flags and current layer, "pro" colour, linetype and
  // width, "dat" both; false when the file cannot be read.
  bool ReadViewportLayerStates(const QString& path, const QString& kind, std::vector<int>& displayFlags,
                               ViewportLayerProps& viewport, int& currentLayer);
  std::vector<unsigned>& GetLayerOrder() { return m_order; }
  // Applies the "LayerStatus = " value that a tab configuration text ends with.
  void ApplyLayerStatusText(const QString& text);

  // ---- Stored records of the drawing's tables. Both directions by the
  // archive's mode; a damaged record raises CArchiveException. Loaded values
  // are applied only when apply is set.
  // Names: int32 n, then n times int32 layer, int32 byte length, the bytes.
  // A loaded name is applied only to an unnamed layer and only when no other
  // layer carries it.
  void SerializeLayerNames(CArchive& ar, bool apply);
  // By-layer values: int32 n (the limit), then per layer seven int32: layer,
  // colour, linetype, width and three zeros.
  void SerializeByLayerProps(CArchive& ar, bool apply);

  // The layer groups, kept as bytes and not interpreted here.
  QByteArray& GetLayerGroups() { return m_groups; }

  // ---- LayerTableAccess
  [[nodiscard]] bool AcceptsData(int layer) const override { return CanAddToLayer(layer); }
  [[nodiscard]] QString LayerName(int layer) const override;
  [[nodiscard]] bool IsNamedEntry(int layer) const override { return HasName(layer); }
  // The name when the layer has one, else its number.
  [[nodiscard]] QString LayerLabel(int layer) const override;

  // ---- Older names of the members above, still called by the entities.
  void SetLayerUsed(int layer, bool used) { SetInUse(layer, used); }
  [[nodiscard]] int GetFirstFreeLayer() const { return FirstFreeLayer(); }
  [[nodiscard]] int GetLayerColor(int layer) const { return GetByLayerColor(layer); }
  [[nodiscard]] int GetLayerLineType(int layer) const { return GetByLayerLineType(layer); }
  [[nodiscard]] int GetLayerWidth(int layer) const { return GetByLayerWidth(layer); }
  void SetLayerColor(int layer, int value) { SetByLayerColor(layer, value); }
  void SetLayerLineType(int layer, int value) { SetByLayerLineType(layer, value); }
  void SetLayerWidth(int layer, int value) { SetByLayerWidth(layer, value); }

  static bool IsValidLayer(int layer) { return layer >= 0 && layer < GetLayerLimit(); }

private:
  static int ListValue(const std::vector<int>& list, int layer);
  static void SetListValue(std::vector<int>& list, int layer, int value);
  // The index of the layer's entry in the name list; -1 when none.
  [[nodiscard]] int NameEntry(int layer) const;
  void SetBit(LayerBits& bits, int layer, bool on);
  [[nodiscard]] int FirstLayerWhere(bool skipCurrent, bool skipInUse) const;
  [[nodiscard]] int SearchLayer(const QString& name) const;
  void ForgetRecentLookups();
  // Keeps the indexes below in step with m_names.
  void IndexNames();
  void IndexName(const QString& key, int entry);
  void UnindexName(const QString& key, int entry);

  QByteArray m_groups;
  std::vector<CLayerName> m_names;
  // Where in m_names each layer's entry lies, and the first entry of each
  // name without regard to case with how many there are: a drawing that
  // brings a name for each of its objects looks each up at once, not along
  // thousands of layers.
  struct NameEntries {
    int first = -1;
    int count = 0;
  };
  QHash<int, int> m_entryOfLayer;
  QHash<QString, NameEntries> m_entriesOfName;
  // Recent answers of FindLayer, so a load naming the same layers a million
  // times compares each name once; forgotten whenever a name changes.
  struct RecentLookup {
    QString name;
    int layer = -1;
    bool valid = false;
  };
  static constexpr size_t kRecentLookups = 16;
  mutable std::array<RecentLookup, kRecentLookups> m_recentLookups;
  LayerBits m_displayed{};
  LayerBits m_inUse{};
  LayerBits m_protected{};
  LayerBits m_locked{};
  LayerBits m_noPrint{};
  int m_showAll = 0;
  std::vector<int> m_byLayerColor;
  std::vector<int> m_byLayerLineType;
  std::vector<int> m_byLayerWidth;
  QHash<int, LayerExchangeStyle> m_exchangeStyles;
  int m_ignoreLocks = 0;
  int m_saved = 0;
  LayerBits m_savedDisplayed{};
  std::vector<unsigned> m_order;
};

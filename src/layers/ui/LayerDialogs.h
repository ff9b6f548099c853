// The small dialogs of the layer tools: the layer name manager, the layer
// options, the layer states (save and load of state files) and the maximum
// number of layers, with "/MAXLAYERS" that opens the last.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <vector>

class DrawingDocument;
class QComboBox;
class QLineEdit;

// "Layer Name Manager": names one layer, unnames the selected or all layers.
class CLayerNameDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kNameField = 1160, kAll = 4, kSelected = 5, kStates = 1313, kSaveList = 1314 };
  CLayerNameDialog(DrawingDocument& document, std::vector<int> selected, QWidget* parent = nullptr);
  // The layer to name; -1 leaves it to a number asked at OK.
  void SetLayer(int layer);
  void SetName(const QString& name);
  // Unnames the selected layers (all: every layer below the limit) after the question.
  bool UnnameLayers(bool all);
  // The hidden "Save" button: a layer list file (the first seven fields of
  // the state lines) in the layer list folder; true when written.
  bool SaveLayerListFile();
  void accept() override;

private:
  DrawingDocument& m_document;
  std::vector<int> m_selected;
  int m_layer = -1;
  QLineEdit* m_name = nullptr;
};

// "Layer is Unnamed": a name for a layer picked where a named one is wanted.
class CLayerNameAskDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kNameField = 1527, kLabel = 1283 };
  CLayerNameAskDialog(DrawingDocument& document, int layer, QWidget* parent = nullptr);
  // The layer to go on with: another layer when it has the typed name already.
  [[nodiscard]] int Layer() const { return m_layer; }
  void SetName(const QString& name);
  void accept() override;

private:
  DrawingDocument& m_document;
  int m_layer;
  QLineEdit* m_name = nullptr;
};

// 0: the caller must not go on with the choice; 1: it may, with the layer
// (possibly changed). Asks only for an unnamed layer while
// "ShowUnnamedLayerDialog" is on or Shift is held, never in a macro.
int AskLayerNameIfUnnamed(DrawingDocument& document, int& layer);

// A dialog's layer list: the drawing's layer names with the layer selected
// (none when it lies outside the list).
void FillLayerNameList(QComboBox& list, DrawingDocument* document, int layer);
// An entry picked in that list: an unnamed layer is named first; when the
// user declines, the list shows layer again and layer stays.
void TakePickedLayer(QComboBox& list, DrawingDocument* document, int entry, int& layer);

// "Layer Options": the layer settings the manager offers.
class CLayerOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kActivate = 1380,
    kDeactivate = 1381,
    kFullList = 1382,
    kShortList = 1383,
    kDataOnly = 1384,
    kAllLayerEdits = 1272,
    kSnapNonEdit = 1273,
    kAddToLocked = 1274,
  };
  explicit CLayerOptionsDlg(QWidget* parent = nullptr);
  void accept() override;
};

// "Layer States (Save/Load)": the current drawing's layer table to a state
// file and back. A file that cannot be read or written is reported, and only
// a load that was applied ends with the confirmation sound.
class CLayerStatesDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kSave = 1588,
    kLoadStates = 1592,
    kLoadNames = 1593,
    kLoadBoth = 1587,
    kIncludeProperties = 1303,
    kOverwrite = 1378,
    kMergeOverwrite = 1379,
    kMergeOnly = 1380,
    kMacroHelp = 1313,
    // Kept out of sight: two more save buttons and unnaming every layer.
    kSaveStatesOnly = 1590,
    kSaveNamesOnly = 1591,
    kUnnameAll = 4,
  };
  CLayerStatesDlg(DrawingDocument& document, QWidget* parent = nullptr);
  // The load path for a kind ("sta", "nam", "dat"); true when a file was applied.
  bool LoadLayerStateFile(const QString& kind);
  // true when the file was written.
  bool SaveLayerStateFile();
  // After its question, every layer below the limit loses its name; true when done.
  bool UnnameAllLayers();
  // The layer state command's macro forms, for the "Macro Help" button.
  static QString MacroHelpText();

private:
  DrawingDocument& m_document;
};

// "By Layer States": whether new objects take their colour, linetype and
// width from their layer. "Layer Properties Setup..." ends it with
// the id of "/LAYERMGRBYLAYER", which opens the layer manager with its by-layer panel.
class CByLayerStatesDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kColor = 1272, kLineType = 1284, kWidth = 1303, kSetup = 1313 };
  explicit CByLayerStatesDlg(QWidget* parent = nullptr);
  void accept() override;
  // Stores the boxes and ends with the id of "/LAYERMGRBYLAYER".
  void OnSetup();

private:
  void StoreStates();
};

// "Set Maximum Layers": 1024 to 5120 layers.
class CMaxLayersDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kFirstRadio = 1378, kText = 1275 };
  CMaxLayersDlg(const QString& text, QWidget* parent = nullptr);
  void accept() override;
};

// The configuration's rule: 0 or 1 gives 1024, 2 to 5 that many thousands;
// a count from 1024 to 5120 is rounded down to a multiple of 1024.
int SetConfiguredLayerLimit(int value);

// The folder of layer state files below the data folder, created when missing.
QString LayerStatesFolder();

// Modal runs for the layer manager; true after OK.
bool RunLayerNameDialog(DrawingDocument& document, const std::vector<int>& selected, QWidget* parent);
bool RunLayerOptionsDialog(QWidget* parent);
bool RunLayerStatesDialog(DrawingDocument& document, QWidget* parent);

// "/MAXLAYERS": the maximum-layers dialog, and done.
class CMaxLayersCommand : public CCommand {
  DECLARE_SERIAL(CMaxLayersCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Set Maximum Layers"); }
  bool Start() override;
};

// "VQ" and ".X9": the viewport manager, the one dialog that lists every
// viewport of the current layout and edits its display states, border,
// layer, line-type scale, name, note and edit batch file, and that hands the
// angle and zoom value to the commands that apply them in the view.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "layers/ui/CViewportLayerMgr.h"

#include <QPointer>

#include <functional>
#include <vector>

class CCommandProcessor;
class CDrawObject;
class DrawingDocument;
class CViewport;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CViewportMgrDlg : public CDialogEx, public ViewportLayerMgrParent {
public:
  CViewportMgrDlg(DrawingDocument& document, CCommandProcessor& processor, quint32 commandId,
                  QWidget* parent = nullptr);
  ~CViewportMgrDlg() override;

  // The row text of a viewport at its array index ("VPort#3 Lay=2 WALLS").
  static QString RowText(DrawingDocument& document, CViewport& viewport, int index);
  // The row the next opening selects (-1 none); survives between openings.
  static int& RememberedRow();
  // The viewport of that row (compared only, never read); its copies count as it.
  static const CDrawObject*& RememberedViewport();

  // Viewports first, then external references, each in array order.
  [[nodiscard]] const std::vector<CDrawObject*>& Rows() const { return m_rows; }
  [[nodiscard]] CViewport* Selected() const { return m_selected; }
  // The selected external reference (at most one of the two is set).
  [[nodiscard]] CDrawObject* SelectedXRef() const { return m_selectedXRef; }
  void SelectRow(int row);
  // "OK", the angle and zoom "R" buttons, Escape (reject).
  void OnOK();
  void ApplyAngle();
  void ApplyZoom();
  void reject() override;
  void OnNameViewport(const QString& name);
  void OnRemove(bool confirmed);
  void OnEditInModel();
  // "Viewport Layer Mgr..." / "XRef Layer Mgr...": the layer manager opens
  // beside this dialog bound to the selected row, and follows the selection;
  // a second press closes it. With Shift this dialog closes and ".VPLM2" or
  // ".VPLM3" shows the manager alone, then this dialog again.
  void OnLayerManagerButton(bool shift);
  // The layer manager kept open beside, null when closed.
  [[nodiscard]] CViewportLayerMgr* LayerMgr() const { return m_layerMgr; }
  [[nodiscard]] QPushButton* LayerManagerButton() const { return m_layerManager; }
  // Every end (OK, Escape, a button that posts its command) closes the layer manager first.
  void done(int result) override;

  // What the layer manager tells this dialog.
  void OnLayerMgrClosed() override;
  void OnLayerMgrReplaced(CDrawObject* old, CDrawObject* copy) override;
  void OnLayerMgrCurrentLayer(int layer) override;

  [[nodiscard]] QListWidget* List() const { return m_list; }
  [[nodiscard]] QLineEdit* AngleEdit() const { return m_angle; }
  [[nodiscard]] QLineEdit* ZoomEdit() const { return m_zoom; }
  [[nodiscard]] QLineEdit* LinetypeScaleEdit() const { return m_linetypeScale; }
  [[nodiscard]] QLineEdit* NoteEdit() const { return m_note; }
  [[nodiscard]] QLineEdit* BatchEdit() const { return m_batch; }
  [[nodiscard]] QCheckBox* ActiveBox() const { return m_active; }
  [[nodiscard]] QCheckBox* BorderBox() const { return m_border; }
  [[nodiscard]] QCheckBox* LockBox() const { return m_lock; }
  [[nodiscard]] QCheckBox* OpaqueBox() const { return m_opaque; }
  [[nodiscard]] QCheckBox* ScaleBorderBox() const { return m_scaleBorder; }
  [[nodiscard]] QRadioButton* UseCenterRadio() const { return m_useCenter; }
  [[nodiscard]] QComboBox* LayerCombo() const { return m_layer; }
  [[nodiscard]] QSpinBox* ColorSpin() const { return m_color; }
  [[nodiscard]] QCheckBox* ViewportSnapBox() const { return m_viewportSnap; }
  [[nodiscard]] QCheckBox* XRefSnapBox() const { return m_xrefSnap; }
  [[nodiscard]] QPushButton* ApplyAngleButton() const { return m_applyAngle; }
  [[nodiscard]] QPushButton* ApplyZoomButton() const { return m_applyZoom; }
  // A button posted its command with the selected viewport as the current object.
  [[nodiscard]] bool PostedCommand() const { return m_postedCommand; }
  // The last refusal of a typed value, as the message box showed it.
  [[nodiscard]] const QString& LastRefusal() const { return m_lastRefusal; }

private:
  void FillList();
  // The list filled again with the viewport's row selected.
  void SelectViewport(CViewport* viewport);
  void OnSelectionChanged();
  void LoadSelected();
  // The edits of the selected viewport go into it as one undo level; false
  // (and a message) when a typed value is refused.
  [[nodiscard]] bool CommitSelected();
  void UpdateControls();
  // Posts the command with the pending values on the selected viewport and closes.
  void CloseWithCommand(quint32 id, bool angle, bool zoom);
  bool ReadAngle(double& radians);
  bool ReadZoom(double& value);
  void Refuse(const QString& text);
  void FinishPendingBorderChanges();
  void EndPreview();
  // The layer manager follows the selected row (unbound without one).
  void BindLayerMgr();
  void CloseLayerMgr();
  void RefreshRowText(int row);
  // Compared only: whether the object still lies live in the current layout.
  [[nodiscard]] bool IsLive(const CDrawObject* object) const;
  // Rows whose objects went (a drawing closed under the dialog) are dropped.
  void DropDeadRows();

  DrawingDocument& m_document;
  CCommandProcessor& m_processor;
  std::vector<CDrawObject*> m_rows;
  CViewport* m_selected = nullptr;
  CDrawObject* m_selectedXRef = nullptr;
  CViewport* m_rememberedActive = nullptr;
  bool m_angleUntouched = true;
  bool m_zoomUntouched = true;
  bool m_colorTouched = false;
  bool m_loading = false;
  bool m_postedCommand = false;
  QString m_lastRefusal;

  QListWidget* m_list = nullptr;
  QCheckBox* m_active = nullptr;
  QCheckBox* m_border = nullptr;
  QCheckBox* m_lock = nullptr;
  QCheckBox* m_opaque = nullptr;
  QLineEdit* m_linetypeScale = nullptr;
  QSpinBox* m_color = nullptr;
  QComboBox* m_layer = nullptr;
  QLineEdit* m_angle = nullptr;
  QLineEdit* m_zoom = nullptr;
  QPushButton* m_applyAngle = nullptr;
  QPushButton* m_applyZoom = nullptr;
  QCheckBox* m_scaleBorder = nullptr;
  QRadioButton* m_useCenter = nullptr;
  QRadioButton* m_askPoint = nullptr;
  QCheckBox* m_viewportSnap = nullptr;
  QCheckBox* m_xrefSnap = nullptr;
  QLineEdit* m_batch = nullptr;
  QLabel* m_noteLabel = nullptr;
  QLineEdit* m_note = nullptr;
  QPushButton* m_layerManager = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_edit = nullptr;
  QPushButton* m_name = nullptr;
  QPointer<CViewportLayerMgr> m_layerMgr;
};

// Tests drive the dialog instead of its modal run; null restores the run.
using ViewportMgrRunner = std::function<void(CViewportMgrDlg&)>;
void SetViewportMgrRunner(ViewportMgrRunner runner);

class CViewportMgrCommand : public CCommand {
  DECLARE_SERIAL(CViewportMgrCommand)

public:
  [[nodiscard]] bool Start() override;
};

// The name dialog "Enter Viewport Name": false on Cancel.
using ViewportNameAsker = std::function<bool(QString& name)>;
void SetViewportNameAsker(ViewportNameAsker asker);
bool AskViewportName(QString& name, QWidget* parent);

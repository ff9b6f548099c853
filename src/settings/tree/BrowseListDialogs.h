// The pop-up lists that pick a layer or a linetype beside a field of the
// option tree or for the properties dialog: a single click picks, a click
// outside cancels, and an owner window hears the answer as an event.
#pragma once

#include "controls/CDialogEx.h"

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>

class CLayerTable;
class CLinetypeMgr;
class CListBoxEx;

// What a browse dialog posts its owner window: 1 for "OK", 2 for "Cancel".
// The owner reads the choice from the dialog and then closes and deletes it;
// posted, so that the list's own mouse handling is over by then.
class CBrowseAnswerEvent : public QEvent {
public:
  static constexpr int kOK = 1;
  static constexpr int kCancel = 2;
  CBrowseAnswerEvent(int code, CDialogEx* dialog) : QEvent(Type()), m_code(code), m_dialog(dialog) {}
  [[nodiscard]] static QEvent::Type Type();
  [[nodiscard]] int Code() const { return m_code; }
  // Null when the dialog went before its answer arrived.
  [[nodiscard]] CDialogEx* Dialog() const { return m_dialog.data(); }

private:
  int m_code;
  QPointer<CDialogEx> m_dialog;
};

// The behaviour both browse dialogs share.
class CBrowseListDlg : public CDialogEx {
  Q_OBJECT
public:
  // The field that hears the answer; without one (or once it is gone) the
  // dialog ends the normal way with IDOK or IDCANCEL.
  void SetOwner(QWidget* owner) { m_owner = owner; }
  [[nodiscard]] QWidget* Owner() const { return m_owner; }
  [[nodiscard]] CListBoxEx& List() const { return *m_list; }
  // The entry at the top of the list's window.
  [[nodiscard]] int TopRow() const;
  // Whether a left click outside the dialog cancels it.
  [[nodiscard]] bool HasCapture() const { return m_capture; }

  void OnOK();
  void OnCancel();
  void reject() override { OnCancel(); }
  ~CBrowseListDlg() override;

  // The choice (the chosen index is also the preset).
  QString m_chosenText;
  int m_chosenIndex = 0;

protected:
  CBrowseListDlg(int templateId, QWidget* parent);
  // Fills the list, puts the entry 15 rows above the chosen one at the top and
  // captures the mouse. The preset entry is not highlighted.
  void Open(const QStringList& entries);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A hidden list holds the mouse no longer.
  void hideEvent(QHideEvent* event) override;

private:
  void OnSelectionChanged();
  void Answer(int code);
  void ReleaseCapture();

  CListBoxEx* m_list;
  QPointer<QWidget> m_owner;
  bool m_capture = false;
};

class CLayerBrowseDlg : public CBrowseListDlg {
  Q_OBJECT
public:
  static constexpr int kTemplate = 374;
  explicit CLayerBrowseDlg(QWidget* parent = nullptr);
  // The layers listed; the current drawing's when none is set.
  void SetLayerTable(const CLayerTable* table) { m_table = table; }

  // The state character of a layer's entry: 0x80 always, 0x01 current,
  // 0x02 displayed, 0x04 in use, 0x08 protected, 0x10 locked, 0x20 not
  // printed, 0x40 with by-layer properties.
  [[nodiscard]] static int LayerStateFlags(const CLayerTable& table, int layer);
  // The character 255, the state character, then "name (number)", or the
  // name alone when it is only digits (an unnamed layer's name is its number).
  [[nodiscard]] static QString LayerEntry(const CLayerTable& table, int layer);

protected:
  void OnInitDialog() override;

private:
  const CLayerTable* m_table = nullptr;
};

class CLTypeBrowseDlg : public CBrowseListDlg {
  Q_OBJECT
public:
  static constexpr int kTemplate = 2064;
  explicit CLTypeBrowseDlg(QWidget* parent = nullptr);
  // "%-3d  %-12s  %-24s": index, name and the label less its last character.
  [[nodiscard]] static QString LinetypeEntry(const CLinetypeMgr& linetypes, int index);

protected:
  void OnInitDialog() override;
};

// The small modeless lists a command opens beside its prompt so that the user
// picks a name instead of typing it. One dialog class; each kind differs only
// in what it lists. A pick reaches the command as typed text.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

#include <functional>

class CVantroDoc;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class CNameListDialog : public CDialogEx {
  Q_OBJECT

public:
  // The one template every kind is made from.
  static constexpr int kTemplateId = 2052;

  CNameListDialog(QWidget* parent, int templateId);
  ~CNameListDialog() override;

  // Where a picked name goes (the command's typed text).
  void SetPickReceiver(std::function<void(const QString&)> receiver) { m_receiver = std::move(receiver); }
  // The drawing whose tables the kinds list; null lists none of them.
  void SetDocument(CVantroDoc* document) { m_document = document; }
  // Fills the list again, keeping the search text.
  void Refresh();
  // Short or full list, palette or list: each kind gives the flag its meaning.
  [[nodiscard]] bool GetMode() const { return m_mode; }
  void OnListDialogToggle();
  // The names shown, after the search text.
  [[nodiscard]] QStringList GetShownNames() const;
  void SetSearchText(const QString& text);
  // Hands the name to the receiver, as a double-click or Enter on it does.
  void Pick(const QString& name);
  // The profile entry of the placement; empty for none.
  [[nodiscard]] virtual QString GetPlacementKey() const { return {}; }

protected:
  virtual void FillList(QStringList& names) const = 0;
  [[nodiscard]] CVantroDoc* Document() const { return m_document; }

private:
  void ApplySearch();
  void OnItemActivated(QListWidgetItem* item);

  QListWidget* m_list = nullptr;
  QLineEdit* m_search = nullptr;
  QStringList m_names;
  std::function<void(const QString&)> m_receiver;
  CVantroDoc* m_document = nullptr;
  bool m_mode = false;
};

// A kind: its class, the placement entry and what it lists.
#define NAME_LIST_KIND(name, key)                                                  \
  class name : public CNameListDialog {                                            \
  public:                                                                          \
    name(QWidget* parent, int templateId) : CNameListDialog(parent, templateId) {} \
    QString GetPlacementKey() const override { return QStringLiteral(key); }       \
                                                                                   \
  protected:                                                                       \
    void FillList(QStringList& names) const override;                              \
  }

NAME_LIST_KIND(CLTypeListDialog, "Dialog\\LineType");
NAME_LIST_KIND(CWidthListDialog, "Dialog\\Width");
NAME_LIST_KIND(CFontListDialog, "Dialog\\Font");
NAME_LIST_KIND(CSystemFontListDialog, "Dialog\\Font");
NAME_LIST_KIND(CHatchListDialog, "");
NAME_LIST_KIND(CViewListDialog, "Dialog\\NamedView");
NAME_LIST_KIND(CCompListDialog, "Dialog\\ComponentList");
NAME_LIST_KIND(CAtbListDialog, "Dialog\\Atb");
NAME_LIST_KIND(CJumpPointDialog, "Dialog\\UniversalPoint");
NAME_LIST_KIND(CPrintSettingsDialog, "Dialog\\PrintSettings");
NAME_LIST_KIND(CVariableDialog, "Dialog\\Variables");
NAME_LIST_KIND(CSnapshotListDialog, "Dialog\\Snapshots");
NAME_LIST_KIND(CMultiClipboardDialog, "Dialog\\MultiClipboard");
NAME_LIST_KIND(CQuickListDialog, "Dialog\\QuickList");
NAME_LIST_KIND(CHatchSettingsDialog, "Dialog\\HatchSettings");

// The layers the drawing lists under the list filter (full, short, with data,
// displayed; the setting ShortLayerList), with a button per filter.
class CLayerQuickListDialog : public CNameListDialog {
public:
  CLayerQuickListDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\Layer"); }
  // The filter's button as the user clicks it: 0 full, 1 short, 2 data, 3 displayed.
  void ChooseFilter(int mode);
  [[nodiscard]] int CheckedFilter() const;

protected:
  void FillList(QStringList& names) const override;

private:
  class QButtonGroup* m_filters = nullptr;
};

// The colours, with the value the command had as the preselected one.
class CColorListDialog : public CNameListDialog {
public:
  CColorListDialog(QWidget* parent, int templateId, int preset = 0)
      : CNameListDialog(parent, templateId), m_preset(preset) {}
  QString GetPlacementKey() const override { return QStringLiteral("Dialog\\Color"); }
  [[nodiscard]] int GetPreset() const { return m_preset; }
  // A hidden colour list stays closed until asked for.
  [[nodiscard]] static bool IsHideFlagSet();

protected:
  void FillList(QStringList& names) const override;

private:
  int m_preset;
};

// The configuration files of the configuration folder, except the tabs' own.
class CCFGListDialog : public CNameListDialog {
public:
  CCFGListDialog(QWidget* parent, int templateId) : CNameListDialog(parent, templateId) {}
  QString GetPlacementKey() const override { return QStringLiteral("Dialog\\CFGList"); }
  // "Reset-CFG" is listed unless this is set.
  bool m_hideReset = false;

protected:
  void FillList(QStringList& names) const override;
};

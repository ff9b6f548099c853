// The component list ("CQ" opens and closes it): a side window with the
// drawing's definitions; choosing one places it at every pick ("/CPCQ"),
// "Find" zooms to its placements one after another, and the check box
// switches component images.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <QString>
#include <QStringList>

class CCommandProcessor;
class DrawingDocument;
class QCheckBox;
class QListWidget;
class QPushButton;

class CComponentListDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 238;

  CComponentListDialog(DrawingDocument& document, CCommandProcessor& processor, QWidget* parent = nullptr);

  // Reads the names again; the list changes only when their number did.
  void RefreshNames();
  // The running command is cancelled and the name placed at every pick.
  void SelectName(const QString& name);
  // The first, next (or, with previous, the one before) displayed placement
  // of the selected name; the view zooms to it. False when there is none.
  bool FindNext(bool previous);
  [[nodiscard]] QString FindButtonText() const;

  QListWidget& NameList() { return *m_list; }
  QCheckBox& ImageBox() { return *m_image; }
  QPushButton& FindButton() { return *m_find; }

  // The one list of the run: opened when closed, closed when open.
  static void Toggle(DrawingDocument& document, CCommandProcessor& processor);
  static CComponentListDialog* Current();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

private:
  void OnSelectionChanged();
  void UpdateFindButton();

  DrawingDocument& m_document;
  CCommandProcessor& m_processor;
  QStringList m_names;
  QString m_selected;
  qsizetype m_findPosition = -1;
  int m_findCounter = 0;
  int m_findTotal = 0;
  int m_escapes = 0;
  QListWidget* m_list = nullptr;
  QCheckBox* m_image = nullptr;
  QPushButton* m_find = nullptr;
};

class CComponentListCommand : public CCommand {
  DECLARE_SERIAL(CComponentListCommand)

public:
  bool Start() override;
};

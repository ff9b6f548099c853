// The "Component Dump" dialog: the drawing's definitions (curve tables left
// out) in a sorted list and a folder; each chosen definition is written to
// "<folder><name>.zqc" with the definitions nested in it. Save mode writes
// the selected ones; dump mode asks about each (all when none is selected).
#pragma once

#include "controls/CDialogEx.h"
#include "util/CommandIds.h"

#include <QString>
#include <QStringList>

class CVantroDoc;
class QLineEdit;
class QListWidget;
class QPushButton;

class CComponentDumpDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 236;
  // Opened by "CD" (CommandIds::kCD) in save mode; any other id opens the dump mode.
  CComponentDumpDialog(CVantroDoc& document, quint32 modeId, QWidget* parent = nullptr);

  // Shows the dialog; on OK writes the files. Answers how many were written.
  int Run();
  // What OK does with the current choice: the files written.
  int Apply();

  QListWidget& NameList() { return *m_list; }
  QLineEdit& FolderEdit() { return *m_folder; }
  QPushButton& OkButton() { return *m_ok; }

  // Each name's file in the folder; an existing file is written only after a
  // Yes to "<name>.zqc exists, Overwrite?" (Cancel stops the run). With ask,
  // "Save <name>.zqc ?" comes first for every name (Cancel stops the run).
  static int SaveComponentFiles(CVantroDoc& document, const QStringList& names, const QString& folder, bool ask);

private:
  void UpdateOkButton();
  void BrowseFolder();

  CVantroDoc& m_document;
  bool m_saveMode;
  QListWidget* m_list = nullptr;
  QLineEdit* m_folder = nullptr;
  QPushButton* m_ok = nullptr;
};

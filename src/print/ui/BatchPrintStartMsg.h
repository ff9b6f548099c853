// "Start Batch Print": the last question before several tabs print. It lists
// the tabs with the plot file folder and the overwrite, collate and order
// choices, and answers the indexes of the tabs to print.
#pragma once

#include "controls/CDialogEx.h"
#include "print/BatchPrintDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CBatchPrintStartMsg : public CDialogEx {
  Q_OBJECT

public:
  // The request stays the caller's; OK writes the answer into it.
  explicit CBatchPrintStartMsg(BatchStartRequest& request, QWidget* parent = nullptr);

  // The buttons, as the user presses them.
  void PrintAll();
  void PrintSelected();
  void SelectLayoutTabs();
  void BrowseFolder();

  [[nodiscard]] QListWidget* List() const { return m_list; }

private:
  void DeselectDisabled();
  void Finish();

  BatchStartRequest& m_request;
  QListWidget* m_list = nullptr;
  QLabel* m_folderLabel = nullptr;
  QLineEdit* m_folder = nullptr;
  QPushButton* m_browse = nullptr;
  QCheckBox* m_always = nullptr;
  QCheckBox* m_collate = nullptr;
  QCheckBox* m_reverse = nullptr;
  QPushButton* m_selectLayouts = nullptr;
};

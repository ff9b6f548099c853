// Two modal lists of texts: the error messages of a run, and a list with
// Yes and No (or OK only) under a label.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class CHListBox;
class QLabel;
class QListWidget;
class QPushButton;

class CErrorMessages : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kList = 1126 };
  static constexpr int kTemplate = 207;

  explicit CErrorMessages(QWidget* parent = nullptr);
  // Set by the caller before the dialog runs; not owned.
  const QStringList* m_messages = nullptr;
  [[nodiscard]] CHListBox* List() const { return m_list; }

protected:
  void OnInitDialog() override;

private:
  CHListBox* m_list = nullptr;
};

class CSimpleListboxDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kYes = 1, kNo = 2, kList = 1282, kLabel = 1619 };
  static constexpr int kTemplate = 2071;

  explicit CSimpleListboxDlg(QWidget* parent = nullptr);

  QString m_label;
  QString m_caption;
  bool m_okOnly = false;
  QStringList m_items;

  [[nodiscard]] QListWidget* List() const { return m_list; }

protected:
  void OnInitDialog() override;

private:
  QListWidget* m_list = nullptr;
  QLabel* m_labelText = nullptr;
  QPushButton* m_yes = nullptr;
  QPushButton* m_no = nullptr;
};

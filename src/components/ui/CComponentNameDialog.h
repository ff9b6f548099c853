// The dialog in which the user names a component made from objects, and
// says whether it is also written to a component file.
#pragma once

#include "controls/CDialogEx.h"

class QCheckBox;
class QLineEdit;

class CComponentNameDialog : public CDialogEx {
public:
  static constexpr int kTemplate = 226;

  // The field empty with the focus, the check box ticked.
  explicit CComponentNameDialog(QWidget* parent = nullptr);

  // Shows the dialog; true when it was closed with a valid name.
  bool Ask();
  // What "Enter Reference Point" does: takes the field and the check box;
  // an empty or unusable name is said and the dialog stays (false).
  bool TakeValues();
  [[nodiscard]] const QString& Name() const { return m_name; }
  [[nodiscard]] bool SaveToDisk() const { return m_saveToDisk; }
  QLineEdit& NameEdit() { return *m_edit; }
  QCheckBox& SaveCheck() { return *m_save; }

private:
  QLineEdit* m_edit = nullptr;
  QCheckBox* m_save = nullptr;
  QString m_name;
  bool m_saveToDisk = true;
};

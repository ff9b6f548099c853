// "New Folder": the name of a folder the thumbnail file browser is about to
// make. Names that cannot be one folder's name are refused and the dialog
// stays open.
#pragma once

#include <QDialog>

class QLineEdit;

class ANewFolderNameDialog : public QDialog {
  Q_OBJECT
public:
  explicit ANewFolderNameDialog(QWidget* parent = nullptr);

  // The name after OK, blanks as typed.
  [[nodiscard]] QString Name() const { return m_name; }
  void SetName(const QString& name);
  // Empty, a character of \ / ! " ? ' < > |, a control character, or a name
  // that stands for a folder already there ("." and "..") is refused.
  [[nodiscard]] static bool IsValidName(const QString& name);
  static const QString& RefusalText();

  // Takes the field's text; a refused name is told and the dialog stays.
  void accept() override;

private:
  QLineEdit* m_edit = nullptr;
  QString m_name = QStringLiteral("New Folder");
};

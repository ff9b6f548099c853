// "Update Now": the confirmation before the program's package is fetched,
// with "Delete download files after install", written at each click.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

class CUpdateNowDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr int kTemplate = 387;
  enum Item : int { kTextBox = 1221, kDeleteFilesCheck = 1272 };

  explicit CUpdateNowDlg(QWidget* parent = nullptr);
  void SetText(const QString& text);
  [[nodiscard]] QCheckBox* DeleteFilesCheck() const { return m_deleteFiles; }

private:
  QPlainTextEdit* m_text = nullptr;
  QCheckBox* m_deleteFiles = nullptr;
};

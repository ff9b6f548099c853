// "Edit Configuration" ("EC"): a plain text editor for the program's settings
// files. It opens on the running configuration (held in memory, never a
// shared temporary file), saves the text over the current file and reloads
// that file into the running program by the file's kind.
#pragma once

#include "controls/CDialogEx.h"

class CConfiguration;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CEditConfigDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 336;
  // The file kinds, in the order of the file dialog's filter.
  enum Kind {
    kConfiguration = 1,
    kLinetypes,
    kHatches,
    kPalette,
    kMacroOptions,
    kPrintPlot,
    kPenTable,
    kBatch,
    kVideoMenu,
    kOlderBatch,
    kOlderMenu,
    kAllFiles
  };
  static const QString kFilter;

  explicit CEditConfigDialog(CConfiguration& configuration, QWidget* parent = nullptr);

  // Shows a file's lines; false, with a message and the editor unchanged,
  // when it cannot be read.
  bool ShowFile(const QString& path);
  bool OpenFileDialog();
  void OpenConfigurationFile();
  // Writes the text over the current file and reloads it; false, with a
  // message and the file unchanged, when it cannot be written.
  bool SaveFile();
  void Reload();

  [[nodiscard]] QPlainTextEdit& Text() const { return *m_text; }
  [[nodiscard]] QString LabelText() const;
  [[nodiscard]] const QString& CurrentPath() const { return m_path; }
  [[nodiscard]] int CurrentKind() const { return m_kind; }
  [[nodiscard]] bool ReloadEnabled() const;
  // The folder the file dialog starts in for a kind.
  [[nodiscard]] QString StartFolder(int kind) const;

private:
  void SetCurrent(const QString& path, int kind);

  CConfiguration& m_configuration;
  QLabel* m_label;
  QPlainTextEdit* m_text;
  QPushButton* m_reload;
  QString m_path;
  int m_kind = kConfiguration;
};

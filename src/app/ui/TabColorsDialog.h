// "/TABCOLORS" and its dialog "Tab Colors": the tab colour kept in each
// print-settings file, shown on the tabs of the drawings printed with it.
#pragma once

#include "commands/CCommand.h"

#include <QDialog>

class CListBoxEx;
class CPrintSettingsFiles;
class QListWidget;

class CTabColorsDialog : public QDialog {
  Q_OBJECT
public:
  // The files are those of the folder the caller names; the current one is selected.
  CTabColorsDialog(const CPrintSettingsFiles& files, const QString& currentName, QWidget* parent = nullptr);
  [[nodiscard]] QString SettingsName() const;
  // 0 when no colour is selected.
  [[nodiscard]] int Color() const;
  // Selects the file and the colour it stores (when in 0..255).
  void SelectFile(int row);
  void SelectColor(int color);
  // Writes the colour into the selected file; false (told) when it could not.
  bool Apply();

signals:
  void Applied();

private:
  const CPrintSettingsFiles& m_files;
  QListWidget* m_names = nullptr;
  CListBoxEx* m_colors = nullptr;
};

class CTabColorsCommand : public CCommand {
  DECLARE_SERIAL(CTabColorsCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Tab Colors"); }
  bool Start() override;
};

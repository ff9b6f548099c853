// "Migrate Environment": which older version, which categories and folders,
// and the run with its progress window; "/MIGRATE" opens it.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "settings/Migration.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QGroupBox;

class CMigrateDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kVersion = 1292,
    kToGroup = 1348,
    kDrawings = 1272,
    kBackups = 1273,
    kComponents = 1284,
    kFonts = 1303,
    kHatches = 1304,
    kLinetypes = 1310,
    kVideoMenus = 1305,
    kMacros = 1306,
    kPlugIns = 1313,
    kConfigurations = 1307,
    kPrinterSettings = 1308,
    kSpelling = 1274,
    kToolbars = 1309,
    kLists = 1315,
    kAll = 1276,
    kFromLabel = 1619,
    kFrom = 1221,
    kBrowseFrom = 1427,
    kToLabel = 1620,
    kTo = 1223,
    kBrowseTo = 1394,
    kOverwrite = 1311,
    kSubfolders = 1312,
  };
  explicit CMigrateDlg(QWidget* parent = nullptr);

  [[nodiscard]] int SourceVersion() const { return m_sourceVersion; }
  // The combo's item: version 10 minus its index.
  void ChooseVersion(int index);
  // "All": every box when one is unchecked, else none.
  void ToggleAll();
  // What the boxes and fields say.
  [[nodiscard]] MigrationOptions Options() const;
  // Runs the migration with its progress window and tells the outcome;
  // true when every file went (the dialog then closes).
  bool MigrateNow();
  [[nodiscard]] const MigrationOutcome& LastOutcome() const { return m_outcome; }

  void accept() override;

private:
  void ShowVersions();
  void BrowseFrom();
  void BrowseTo();

  int m_sourceVersion = kNewestOlderVersion;
  QComboBox* m_versions = nullptr;
  QGroupBox* m_toGroup = nullptr;
  QLabel* m_fromLabel = nullptr;
  QLabel* m_toLabel = nullptr;
  QLineEdit* m_from = nullptr;
  QLineEdit* m_to = nullptr;
  MigrationOutcome m_outcome;
};

class CMigrateCommand : public CCommand {
  DECLARE_SERIAL(CMigrateCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Migrate"); }
  bool Start() override;
};

// The drawing save commands ("DS", "V3" ... "V0", "/EMERGENCYSAVE",
// "/DWGSAVE", "/DXFSAVE"): the save
// dialog with its version list and, over several tabs, its "Save All", the
// overwrite-or-backup question, and the native save of the current drawing.
#pragma once

#include "commands/CCommand.h"
#include "drawing/NativeDrawingFile.h"

class CDrawingSaveCommand : public CCommand {
  DECLARE_SERIAL(CDrawingSaveCommand)

public:
  // Buttons of the overwrite question.
  static constexpr int kOverwrite = 1034;
  static constexpr int kBackup = 1035;
  static constexpr int kSaveAll = 1037;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Drawing Save"); }
  // The dialog; the command ends with it.
  bool Start() override { return ShowSaveDialog() != 0 ? 1 : 0; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }

  // 1 saved, 2 cancelled (or nothing written).
  int ShowSaveDialog();
  // Asked after the dialog; the answer does not change the save.
  virtual void AskDWGSaveOptions() {}
  // The version chosen at a 1-based position of the current-version filter.
  static int VersionAtFilterPosition(int position, int currentVersion, int fallback);
  // The filter of the current version's dialog.
  static QString CurrentVersionFilter(int currentVersion);
  // The overwrite question for an existing file: kOverwrite, kBackup,
  // kSaveAll or IDCANCEL.
  static int AskOverwrite(const QString& path, bool severalTabs);
  // Renames the file to its ".bak" name, replacing an older one; false, with
  // the user told, when that could not be done.
  static bool MakeBackup(const QString& path);

protected:
  // Writes the drawing (only the highlighted objects when some are), or the
  // job file of the open tabs for a ".zqj" path; false when nothing was written.
  bool SaveTo(const QString& path);
  // The dialog's "Save All": the modified drawing tabs saved as the save-all
  // prompt chose, then the job file when the path names one; false when
  // cancelled or a save failed.
  bool SaveAllDrawings(const QString& path);

  int m_version = kNativeOwnVersion;
  int m_protectedLayout = 0;
  int m_fontSave = 0;
  QString m_saveName;
  int m_saveAllTabs = 0;
};

// The older versions: only the version differs.
#define TV_DECLARE_SAVE_VERSION_COMMAND(name, version) \
  class name : public CDrawingSaveCommand {            \
    DECLARE_SERIAL(name)                               \
                                                       \
  public:                                              \
    name() { m_version = version; }                   \
  };

TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV3Command, 3)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV4Command, 4)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV5Command, 5)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV6Command, 6)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV7Command, 7)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV8Command, 8)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV9Command, 9)
TV_DECLARE_SAVE_VERSION_COMMAND(CDrawingSaveV10Command, 10)

#undef TV_DECLARE_SAVE_VERSION_COMMAND

// "/EMERGENCYSAVE": asks where, then writes a copy of the whole drawing under
// that name marked "_EMERGENCYSAVE"; the drawing keeps its name and marks.
class CEmergencySaveCommand : public CCommand {
  DECLARE_SERIAL(CEmergencySaveCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Emergency Save"); }
  bool Start() override;
};

// "/DWGSAVE": the current-version dialog, whose chosen folder becomes the DWG folder.
class CDWGSaveCommand : public CDrawingSaveCommand {
  DECLARE_SERIAL(CDWGSaveCommand)

public:
  bool Start() override;
  // Skipped once after the "Misc" flag was set, and while the user declined it.
  void AskDWGSaveOptions() override;
};

// "/DXFSAVE": as "/DWGSAVE", remembering the DXF folder.
class CDXFSaveCommand : public CDWGSaveCommand {
  DECLARE_SERIAL(CDXFSaveCommand)

public:
  bool Start() override;
};

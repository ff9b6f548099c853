// "P1"-"P6" (the drawing, component, font, KSD, DWG and DXF folders) and "FP"
// (every folder the file dialogs start in, by letter): the folder shown on
// the command line to edit, Tab for a folder picker.
#pragma once

#include "commands/CCommand.h"
#include "config/Settings.h"

class CConfiguration;

// A folder setting: its field, and the store's setter where it has one (the
// setter may reload what lives in the folder).
struct FolderSetting {
  QString Settings::*field;
  void (CConfiguration::*set)(const QString&);
};

// One folder setting as a command shows and stores it.
struct FolderPathKind {
  FolderSetting setting;
  const char* title;
  const char* prompt;  // %1: the text typed so far
  const char* pickerTitle;
  const char* report;  // before the folder on the prompt line
};

// The setting given a folder, normalised to one trailing '/'; $STR is set
// to it. With rescan a new font folder refreshes the font list.
void StoreFolderSetting(const FolderSetting& setting, QString folder, bool rescan);

class CFolderPathCommand : public CCommand {
  DECLARE_SERIAL(CFolderPathCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return QStringLiteral("[TAB] to Browse"); }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;
  void OnCancel() override;

protected:
  [[nodiscard]] virtual const FolderPathKind& Kind() const;

private:
  void Store(const QString& folder);
  void ClearPrefill();
};

#define TV_FOLDER_PATH_COMMAND(name)                           \
  class name : public CFolderPathCommand {                     \
    DECLARE_SERIAL(name)                                       \
                                                               \
  protected:                                                   \
    [[nodiscard]] const FolderPathKind& Kind() const override; \
  };
TV_FOLDER_PATH_COMMAND(CP1Command)
TV_FOLDER_PATH_COMMAND(CP2Command)
TV_FOLDER_PATH_COMMAND(CP3Command)
TV_FOLDER_PATH_COMMAND(CP4Command)
TV_FOLDER_PATH_COMMAND(CP5Command)
TV_FOLDER_PATH_COMMAND(CP6Command)
#undef TV_FOLDER_PATH_COMMAND

// "FP": a letter chooses the folder, then the folder is typed or picked;
// "L" flips the lock of the dialogs' folders. Enter on no letter ends it.
class CFilePathCommand : public CCommand {
  DECLARE_SERIAL(CFilePathCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("File Path"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return m_pending != nullptr; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;
  void OnCancel() override;

private:
  void Choose(QChar letter);
  void Store(const QString& folder);

  const struct FilePathLetter* m_pending = nullptr;
  bool m_entryAllowed = true;
  bool m_edited = false;
  int m_typed = 0;
};

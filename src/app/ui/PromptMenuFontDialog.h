// "Prompt & Menu Font Setup": the faces, sizes, offsets, cell sizes and
// colours of the prompt bars and the side menu. Every change applies at once;
// OK, "Save Default" and the resets write the values into the configuration
// file, any other close puts back what the dialog found. "/PROMPTFONT" opens it.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "platform/ColorRef.h"

#include <QPointer>

class CColorComboEx;
class CConfiguration;
class CPromptBars;
class QCheckBox;
class QComboBox;

// The faces both font lists offer, in order.
QStringList PromptMenuFontFaces();

// Copies the dialog's settings into the default configuration file
// ("Trelvar.cfg" of the default configuration folder); the file's other
// settings stay. False with the reason in error when it was not written.
bool SavePromptMenuSettings(const CConfiguration& from, QString* error = nullptr);

class CPromptMenuFontDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kPromptFont = 1291,
    kMenuFont = 1292,
    kHighlightColor = 1293,
    kMenuTextColor = 1294,
    kMenuBackColor = 1295,
    kDarker = 1272,
    kTextHeightUp = 1314,
    kTextHeightDown = 1315,
    kTextYUp = 1316,
    kTextYDown = 1317,
    kCellHeightUp = 1318,
    kCellHeightDown = 1319,
    kCellWidthUp = 1320,
    kCellWidthDown = 1321,
    kMenuHeightUp = 1322,
    kMenuHeightDown = 1323,
    kPromptReset = 1324,
    kEditStatusList = 1325,
    kMenuReset = 1326,
    kSaveDefault = 1313,
  };

  // bars: the frame's prompt bars the changes go to (null: none, the cell
  // height is then the dialog's own).
  explicit CPromptMenuFontDlg(CPromptBars* bars, QWidget* parent = nullptr);

  // Closed by OK, "Save Default", a reset or the close box.
  [[nodiscard]] bool IsFinished() const { return m_finished; }
  [[nodiscard]] int CellHeight() const;

  // The close box and Escape: every value back as found, nothing written.
  void reject() override;

private:
  // The eleven values the dialog edits, as found when it was made.
  struct Values {
    QString promptFont;
    QString menuFont;
    COLORREF highlight = 0;
    COLORREF menuText = 0;
    COLORREF menuBack = 0;
    int darker = 0;
    int promptSize = 0;
    int cellHeight = 0;
    int yOffset = 0;
    int widthFactor = 0;
    int menuSize = 0;
  };
  [[nodiscard]] Values Current() const;
  void PutBack(const Values& values, bool withPrompt);
  void AddButton(QWidget* box, int id, const QString& text, void (CPromptMenuFontDlg::*action)());
  // The prompt font again, the bars rebuilt and the frame laid out.
  void Apply();
  void SetCellHeight(int pixels);
  // Writes the file; a failure is told, the dialog closes all the same.
  void Save();
  void ShowValues();

  void OnTextHeightUp();
  void OnTextHeightDown();
  void OnTextYUp();
  void OnTextYDown();
  void OnCellHeightUp();
  void OnCellHeightDown();
  void OnCellWidthUp();
  void OnCellWidthDown();
  void OnMenuHeightUp();
  void OnMenuHeightDown();
  void OnPromptReset();
  void OnMenuReset();
  void OnEditStatusList();
  void OnOK();

  QPointer<CPromptBars> m_bars;
  Values m_found;
  int m_ownCellHeight;
  bool m_finished = false;
  QComboBox* m_promptFont = nullptr;
  QComboBox* m_menuFont = nullptr;
  CColorComboEx* m_highlight = nullptr;
  CColorComboEx* m_menuText = nullptr;
  CColorComboEx* m_menuBack = nullptr;
  QCheckBox* m_darker = nullptr;
};

// The one modeless dialog: an open one is raised unchanged, else a new one is
// made over the main frame's prompt bars.
CPromptMenuFontDlg* ShowPromptMenuFontDlg(QWidget* parent = nullptr);
// Closes the open dialog, as its close box does; nothing when none is open.
void ClosePromptMenuFontDlg();

class CChangePromptFontCommand : public CCommand {
  DECLARE_SERIAL(CChangePromptFontCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Change Prompt Font"); }
  bool Start() override;
};

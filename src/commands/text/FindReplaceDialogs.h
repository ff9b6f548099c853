// The find text dialog of ".X50" (search and replace in the selected text
// lines, with undo inside the dialog) and the replace dialog of the spell
// check dialog (search and replace inside its edit box).
#pragma once

#include "controls/CDialogEx.h"
#include "entities/DrawObjectArray.h"

class CDrawObject;
class CSelectionFindTextCommand;
class CSpellCheckDialog;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CFindTextDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kFindCombo = 1291,
    kReplaceCombo = 1292,
    kFindNext = 1605,
    kReplace = 5,
    kReplaceAll = 1604,
    kWildcards = 1608,
    kMatchCase = 1609,
    kMatchWord = 1610,
    kUndo = 33362,
    kUndoAll = 33363,
    kClose = 8,
  };
  static constexpr int kHistorySize = 20;

  explicit CFindTextDlg(CSelectionFindTextCommand& owner);
  ~CFindTextDlg() override;

  void FindNext();
  // False when the user refused an empty replacement.
  bool Replace();
  void ReplaceAll();
  void Undo();
  void UndoAll();
  void Close();

  [[nodiscard]] CDrawObject* GetFoundObject() const { return m_found; }
  [[nodiscard]] int GetFoundIndex() const { return m_index; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void CollectSearchSet();
  [[nodiscard]] bool IsMatch(CDrawObject* object, const QString& pattern) const;
  void TakeSwitches();
  void ShowMarker();
  void RemoveMarker();
  void UpdateUndoButtons();
  [[nodiscard]] int UndoLevel() const;
  void SaveHistories();

  CSelectionFindTextCommand& m_owner;
  QComboBox* m_findCombo = nullptr;
  QComboBox* m_replaceCombo = nullptr;
  CDrawObjectPtrArray m_searchSet;
  CDrawObjectPtrArray m_openingSet;
  int m_index = -1;
  CDrawObject* m_found = nullptr;
  bool m_markerOn = true;
  bool m_markerShown = false;
  int m_undoBaseline = 0;
  int m_limitedTexts = 0;  // texts where a replacement stopped at the engine's limit
  bool m_closed = false;
};

class CReplaceDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kFindEdit = 1222,
    kReplaceEdit = 1224,
    kMatchCase = 1284,
    kBackwards = 1272,
    kFindNext = 1315,
    kFindPrev = 1318,
    kReplace = 1316,
    kReplaceAll = 1317,
    kUndoEdit = 1313,
  };

  CReplaceDialog(CSpellCheckDialog& target, const QString& proposed, QWidget* parent);

  void FindNext();
  void FindPrevious();
  void Replace();
  void ReplaceAll();
  [[nodiscard]] bool IsClosed() const { return m_closed; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  CSpellCheckDialog& m_target;
  QLineEdit* m_findEdit = nullptr;
  QLineEdit* m_replaceEdit = nullptr;
  QCheckBox* m_backwards = nullptr;
  bool m_closed = false;
};

// The search histories of the profile (section "SearchHistory"), newest first.
void LoadSearchHistory(QComboBox* combo, const QString& name);
void SaveSearchHistory(const QComboBox* combo, const QString& name);
// The text goes to the top of the combo box's list (once), at most 20 kept.
void AddToSearchHistory(QComboBox* combo, const QString& text);

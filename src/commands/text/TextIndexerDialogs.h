// The text indexer's dialogs: its options (the two texts, the list of every
// copy's text, the copy method) and the pick of one text line when the
// selection holds several.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class QListWidget;
class QPlainTextEdit;

class CTextIndexerOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 602;
  enum ItemId {
    kOriginalText = 1221,
    kNextPattern = 1222,
    kSample = 1223,
    kReIndex = 1005,
    kLinearCopy = 1378,
    kMultiCopy = 1379,
    kDontLaunch = 1272,
  };

  // The registry value that keeps the dialog from opening when the command starts.
  static QString DontShowDialogKey() { return QStringLiteral("DontShowTextIndexDialog"); }

  // The dialog opens with the texts, the method and the registry's check; the
  // list is built once as "Re-Index" builds it.
  CTextIndexerOptionsDlg(const QString& original, const QString& nextPattern, bool multiCopy,
                         QWidget* parent = nullptr);
  ~CTextIndexerOptionsDlg() override;

  // "Re-Index": the list again from the two fields; false (list kept, message shown)
  // when they give no sequence.
  bool ReIndex();
  // After OK: the list as the "Sample" box held it, and the method.
  [[nodiscard]] const QStringList& GetTextList() const { return m_list; }
  [[nodiscard]] bool IsMultiCopy() const { return m_multiCopy; }

  void accept() override;

private:
  QStringList m_list;
  bool m_multiCopy = false;
  QPlainTextEdit* m_sample = nullptr;
};

class CMultipleTextListDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 554;
  static constexpr int kList = 1282;

  explicit CMultipleTextListDlg(const QStringList& texts, QWidget* parent = nullptr);
  ~CMultipleTextListDlg() override;
  // The entry chosen at OK (0 at opening).
  [[nodiscard]] int GetChosen() const { return m_chosen; }

  void accept() override;

private:
  QListWidget* m_list = nullptr;
  int m_chosen = 0;
};

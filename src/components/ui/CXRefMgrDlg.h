// "XRef Manager": the references of the drawing tab, one row each with its
// path, where its file is found and the mark the user gave it (relocate,
// reload, bind, detach, unload). The marks are applied by the command once
// the dialog closes with OK.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

#include <functional>
#include <vector>

class QListWidget;

class CXRefMgrDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 417;
  static constexpr int kList = 1282;
  static constexpr int kRelocate = 1313;
  static constexpr int kReload = 1314;
  static constexpr int kDetach = 1315;
  static constexpr int kBind = 1316;
  static constexpr int kUnload = 1317;

  // One entry per record: its path, where it was found, its status word.
  CXRefMgrDlg(const QStringList& paths, const QStringList& foundPaths, const QStringList& actions,
              QWidget* parent = nullptr);

  // "Original: %s", then "  Now using: %s" or "  Found in: %s", behind "<action> ".
  static QString RowText(const QString& path, const QString& foundIn, const QString& action);

  [[nodiscard]] const QStringList& Paths() const { return m_paths; }
  [[nodiscard]] const QStringList& FoundPaths() const { return m_foundPaths; }
  [[nodiscard]] const QStringList& Actions() const { return m_actions; }
  // Set when OK was accepted with marks changed.
  [[nodiscard]] bool HasConfirmedChanges() const { return m_confirmedChanges; }
  [[nodiscard]] std::vector<int> GetSelection() const;
  [[nodiscard]] QString RowTextAt(int row) const;

  void OnRelocate();
  void OnReload();
  void OnBind();
  void OnDetach();
  void OnUnload();
  void OnSelChange();
  void accept() override;

private:
  void FillList();
  // Gives each selected row the mark the toggle makes of its action.
  void MarkSelected(const std::function<QString(const QString&)>& toggle);
  void EnableActions(bool on);

  QListWidget* m_list = nullptr;
  QStringList m_paths;
  QStringList m_foundPaths;
  QStringList m_actions;
  int m_currentRow = 0;
  QString m_currentText;
  bool m_changed = false;
  bool m_confirmedChanges = false;
};

// "X-Ref(s) not found": the paths the search did not find, each with the
// substitute found for it (none when the search found nothing).
class CXRefNotFoundWarningDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 533;
  static constexpr int kText = 1221;
  static constexpr int kOffline = 1272;

  CXRefNotFoundWarningDlg(const QStringList& missing, const QStringList& substitutes, QWidget* parent = nullptr);

  // "*** Not Found: %s\r\nFound in: %s\r\n\r\n" for each path, spelt as on
  // disk: a path in capitals names another file here.
  static QString ReportText(const QStringList& missing, const QStringList& substitutes);
  [[nodiscard]] const QString& Text() const { return m_text; }

private:
  QString m_text;
};

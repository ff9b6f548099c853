// "Job File List": the drawings a job file names, the missing ones in red;
// "Browse" finds moved drawings under a chosen folder and "Update Job File"
// writes the corrected names back.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

#include <vector>

class CDrawingTabs;
class QLabel;
class QListWidget;

class CJobFileValidateDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 399;
  static constexpr int kList = 1282;
  static constexpr int kStatus = 1619;
  static constexpr int kBrowse = 3;
  static constexpr int kUpdate = 4;

  CJobFileValidateDlg(CDrawingTabs& tabs, const QString& jobPath, const QStringList& names,
                      QWidget* parent = nullptr);

  // The names as corrected by "Browse".
  [[nodiscard]] const QStringList& Names() const { return m_names; }

  // A job's drawing name as a path: the drawing folder in front of a
  // relative one, ".zqd" added when it has no extension.
  static QString CompleteName(const QString& name);
  // The drawing under the folder: the name joined to it, then with its
  // leading folders dropped one at a time; empty when none exists.
  static QString FindUnder(const QString& folder, const QString& name);

private:
  void FillList();
  void Browse();
  void UpdateJobFile();
  // Tries the folder for every missing name; true when one was found.
  bool SearchFolder(const QString& folder);

  CDrawingTabs& m_tabs;
  QString m_jobPath;
  QStringList m_names;
  std::vector<bool> m_found;
  QString m_searchFolder;
  QListWidget* m_list = nullptr;
  QLabel* m_status = nullptr;
};

// True when every drawing of the job exists, or the user pressed "Load" in
// the job file list; names then holds the (corrected) names.
bool CheckJobDrawings(CDrawingTabs& tabs, const QString& jobPath, QStringList& names);

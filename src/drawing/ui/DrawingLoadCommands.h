// The drawing load commands ("DL", "IM", ".LOADFONT", "/LAYERLOAD",
// ".NEWDRAWING"): the user picks files in the file dialog; each is loaded as
// the whole drawing, or one file is merged into the current drawing at an
// origin point.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFRect.h"

#include <QStringList>

#include <functional>

// Starts a second copy of the program on a file ("Launch New Session"); true
// when it started. Tests replace it: their program is the test runner.
using NewSessionStarter = std::function<bool(const QString& file)>;
NewSessionStarter SetNewSessionStarter(NewSessionStarter starter);

// The placement and loading shared by every load command.
class CDrawingLoadBaseCommand : public CCommand {
  DECLARE_SERIAL(CDrawingLoadBaseCommand)

public:
  ~CDrawingLoadBaseCommand() override;

  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Enter origin point> "); }
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return m_mergeMode || m_expertOrigin ? 1 : 0; }
  // The box of the file's extents follows the cursor (exclusive-or), its
  // lower-left corner on the cursor; the extents are read once.
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  // Both erase the box if it is drawn.
  void OnCancel() override;
  void EraseRubberBand() override;
  // The origin of a merge: the file's lower-left corner lands on the point.
  CCommandResult OnPointInput(const CFPoint& point) override;
  // At the origin prompt: Enter alone merges the file at its own
  // coordinates; other text is a typed origin point.
  bool OnTextInput(const QString& text) override;
  bool OnEnterKey() override;

  // Loads one file with the current placement.
  void LoadDrawingFile(const QString& name);
  // Loads FileName, or every entry of FileList into a tab of its own.
  void LoadDrawingFiles();
  // Loads each file into a tab of its own, in the order given.
  void LoadIntoTabs(const QStringList& files);
  // When job files are among the files: each is replaced by its checked
  // drawings, and all are opened in tabs with the job's print records.
  // False, with nothing done, when no file is a job file.
  bool LoadJobFiles(const QStringList& files);
  // A bare name gets the drawing folder; ".zqd" is added when that file exists.
  static QString CompleteDrawingName(const QString& name);

protected:
  void ComputeDragBox();
  void DrawDragBox();
  void EraseDragBox();
  // Loads the files merged at the origin; later origins are ignored.
  void MergeAt(const CFPoint& origin);

  CFPoint m_cursorPoint;
  CFPoint m_boxCorner;
  CFPoint m_boxSize;
  CFPoint m_drawingMinCorner;
  CFRect m_fileExtents;
  bool m_boxReady = false;
  bool m_boxUnavailable = false;
  bool m_boxDrawn = false;  // the box is on the view at m_cursorPoint
  bool m_fileExists = true;
  int m_sortFiles = 1;
  bool m_applyAdminSettings = true;
  bool m_mergeMode = false;
  // The next file loaded replaces the drawing (once it was read whole).
  bool m_replacePending = false;
  CFPoint m_origin;
  QString m_fileName;
  QString m_pathName;
  bool m_layerLoad = false;
  QStringList m_fileList;
  bool m_originTaken = false;
  // Expert mode: the file was named and a typed or picked origin merges it.
  bool m_expertOrigin = false;
};

// The dialog-driven load; the running id chooses the dialog's file types and
// folders ("DL", "IM", ".LOADFONT", "/LAYERLOAD").
class CDrawingLoadCommand : public CDrawingLoadBaseCommand {
  DECLARE_SERIAL(CDrawingLoadCommand)

public:
  // In expert mode the command waits for a typed file name, then an origin.
  bool Start() override;
  [[nodiscard]] bool IsWaitingForValue() const override { return m_fileNameInput ? 1 : 0; }
  // The typed file name; an empty one opens the file dialog.
  bool OnTextInput(const QString& text) override;
  // Asked after the dialog; 0 loads nothing.
  virtual int AskDWGUnitOptions() { return 1; }

  // The current layout holds no object and the drawing has no other tab.
  bool IsDrawingEmpty();
  // The folder of the chosen file becomes the folder of the import type at
  // the 0-based position.
  void RememberImportFolder(int position);

protected:
  // The chosen file's folder becomes the folder of its command's type.
  void RememberFolders(int filterIndex, bool drawingEmpty);
  // ".LOADFONT": the font file becomes the drawing after the erase warning.
  int LoadFontAsDrawing();
  // The answer of the merge question (CMergeMessageDialog::Answer); merge
  // without asking while the question is switched off.
  int AskMergeOrNewDrawing();

  int m_newDrawing = 0;
  bool m_fileNameInput = false;
};

// ".NEWDRAWING": runs as "DL", but the current drawing becomes an empty
// "Untitled" drawing before the chosen file is loaded.
class CDrawingNewCommand : public CDrawingLoadCommand {
  DECLARE_SERIAL(CDrawingNewCommand)

public:
  bool Start() override;
};

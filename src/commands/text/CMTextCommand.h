// "TM" types a multi-line text straight into the drawing: a window of two
// corners (or one click), then typing on the screen with a caret, selection,
// clipboard, styling from the toolbar and the editor's own undo; grips resize,
// move and turn the window. ".MTE" edits an existing multi-line text the same
// way. The typed pieces become one CMText in one undo level at the end.
#pragma once

#include "commands/CCommand.h"
#include "config/CTextSettings.h"
#include "entities/CMTextGenUndoManager.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"

#include <memory>
#include <vector>

class CDrawObjectArray;
class CMText;
class CMTextGen;

class CMTextCommand : public CCommand, public MTextPieceScreen {
  DECLARE_SERIAL(CMTextCommand)

public:
  // Mouse actions of the current click.
  enum MouseAction { kNoAction = 0, kGripDrag = 1, kSelecting = 2, kRestart = 4 };
  // Grips: corners of the inflated box, then the edge midpoints, then the whole window.
  enum Grip {
    kNoGrip = 0,
    kTopLeft = 1,
    kTopRight = 2,
    kBottomRight = 3,
    kBottomLeft = 4,
    kTopMiddle = 5,
    kRightMiddle = 6,
    kBottomMiddle = 7,
    kLeftMiddle = 8,
    kMoveGrip = 9,
  };
  // Items of the editing menu (right button): the spelling menu's, then the plain one's.
  enum EditMenuItem {
    kFirstCorrection = 101,
    kLastCorrection = 115,
    kAddToDictionary = 200,
    kAddToIgnoreList = 201,
    kMenuUndo = 33362,
    kMenuRedo = 33363,
    kMenuCut = 33356,
    kMenuCopy = 33360,
    kMenuPaste = 33357,
    kMenuDelete = 33358,
    kMenuSelectAll = 33364,
    kMenuSpellOptions = 33359,
  };
  // Command timers.
  static constexpr unsigned kCaretTimer = 1;
  static constexpr unsigned kRepaintTimer = 5;
  static constexpr unsigned kGripsTimer = 6;
  static constexpr unsigned kFlashTimer = 7;
  static constexpr unsigned kRestartTimer = 40;

  CMTextCommand();
  ~CMTextCommand() override;

  // --- The command protocol
  [[nodiscard]] bool Start() override;
  [[nodiscard]] bool CanCancel() const override;
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("MText"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return m_step < 2; }
  [[nodiscard]] bool WantsCursorTracking() const override { return true; }
  [[nodiscard]] bool AllowsSnap() const override { return m_step < 2; }
  [[nodiscard]] bool CanBePersistent() const override;
  [[nodiscard]] bool AcceptsNestedCommand(quint32 commandId) const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  // Over a grip: the sizing, moving or (Alt) turning cursor.
  bool OnSetCursor() override;
  void OnLButtonUp(unsigned flags, const CFPoint& point) override;
  bool OnDoubleClick(const CFPoint& point) override;
  bool OnRButtonDown(unsigned flags, POINT position) override;
  void EraseRubberBand() override;
  void OnViewWillRepaint() override;
  void OnViewPaint(CWorldDC& dc) override;
  bool OnChar(unsigned character) override;
  bool OnKeyDown(unsigned key) override;
  bool OnKeyPress(unsigned key, bool shift, bool ctrl) override;
  bool OnTextInput(const QString& text) override;
  bool OnUndoInCommand() override;
  bool OnRedoInCommand() override;
  void OnCommandTimer(unsigned id) override;

  // --- The toolbar's calls
  // "key=value": the angle and paragraph keys change the whole text; any
  // other key the selection, or else what is typed next.
  void OnSettingText(const QString& text);
  // "Cancelled": the toolbar was closed, the text is to be discarded.
  void OnNotifyText(const QString& text);
  void EditorUndo();
  void EditorRedo();
  void SelectAll();
  void ClearSelection();

  // An item of the editing menu at the world point; word and suggestions come
  // with the spelling menu.
  void RunEditMenuItem(int id, const CFPoint& at, const QString& word, const QStringList& suggestions);

  // --- MTextPieceScreen: the engine's changed pieces on the view
  void ErasePieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld) override;
  void DrawPieces(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld) override;

  // --- Reading the state (tests and the toolbar)
  CMTextGen& GetEditor() { return *m_gen; }
  [[nodiscard]] int GetGrip() const { return m_grip; }
  [[nodiscard]] bool AreGripsShown() const { return m_gripsShown; }
  // The four corners of the window in the world: lower left, lower right, upper right, upper left.
  void GetWindowCorners(CFPoint corners[4], double inflate) const;

  // Ctrl while turning the window: the nearest multiple of 45 degrees
  // (degrees 0 to 360; an angle just between two stays as it is).
  static double SnapWindowAngle(double degrees);

  // The settings record the caret and new characters take.
  static CTextSettings& CurrentTextSettings();

private:
  // Window steps.
  void BeginWindow(const CFPoint& point);
  void OpenWindow(const CFPoint& corner);
  // A click in step 1 that landed on a multi-line text edits it.
  bool TryOpenTextAt(const CFPoint& point, bool fromClick);
  void LoadText(CMText& text, bool fromClick, const CFPoint& click);
  void ReleaseEditedObject();
  void StepTwoClick(const CFPoint& point);
  void FinishSelection(const CFPoint& point);
  // Shift with a cursor key: the text between the anchor and the cursor.
  void ExtendSelection();
  void Commit();
  void Restart();

  // Exclusive-or marks and the glyphs.
  void ShowCaret();
  void HideCaret();
  void XorCaret();
  void DrawMarker(const CFPoint& point);
  void EraseMarker();
  void DrawRubberBox(const CFPoint& mouse);
  void EraseRubberBox();
  void ShowGrips();
  void HideGrips();
  void XorGrips();
  void DrawGlyphs();
  void EraseGlyphs();
  void XorDragImage();
  void EraseDragImage();
  void HideAll();
  double TextHeight() const;
  double PixelLength() const;
  double PickTolerance() const;

  // Grips.
  void ComputeGripPoints(CFPoint points[8]) const;
  int HitGrip(const CFPoint& point, bool alt) const;
  void SetCursorShape(int shape);
  void DragGrip(const CFPoint& point, bool ctrl);
  void EndGripDrag();

  // A new, empty editor drawing on this command.
  void NewEditor();
  // Lines under the characters of misspelled words; false when there are none.
  bool MisspellingMarks(const std::vector<CDrawObject*>& pieces, const CFTransform& toWorld,
                        CDrawObjectArray& marks) const;

  // Toolbar routing.
  void RefreshToolbarFromCaret();

  std::unique_ptr<CMTextGen> m_gen;
  CFPoint m_firstCorner;
  CFPoint m_baseCorner;
  CFPoint m_oppositeCorner;
  CFPoint m_lastMouse;
  CFPoint m_dragStart;
  CFPoint m_previousDrag;
  CFPoint m_selectionAnchor;  // text frame
  int m_mouseAction = kNoAction;
  int m_grip = kNoGrip;
  bool m_rotating = false;
  bool m_rotationStarted = false;
  CFPoint m_pivot;
  double m_rotationStartAngle = 0.0;
  double m_rotationStartDirection = 0.0;
  CMText* m_editedObject = nullptr;
  bool m_editCommand = false;
  bool m_caretShown = false;
  CFPoint m_caretFoot;
  CFPoint m_caretHead;
  bool m_markerShown = false;
  CFPoint m_markerAt;
  double m_markerHeight = 0.0;
  double m_markerAngle = 0.0;
  bool m_gripsShown = false;
  int m_cursorShape = 0;  // CommandView::CursorShape set last
  bool m_gripsAllowed = false;
  CFPoint m_gripPoints[8];
  double m_gripHalf = 0.0;
  bool m_dragImageShown = false;
  CFTransform m_dragTransform;
  bool m_rubberShown = false;
  CFPoint m_rubberCorners[4];
  bool m_ignoreNextUp = false;
  bool m_userCancelled = false;
  bool m_busy = false;
  bool m_cleanedUp = false;
  bool m_committed = false;
  int m_moveCount = 0;
  CFPoint m_restartPoint;
  // Settings the command changes while it runs.
  int m_savedCursorSize = 0;
  int m_savedReferencePoints = 0;
  int m_savedRestrictCursor = 0;
  int m_savedSnapOffsetAltB1 = 0;
  // ".MTE" gives the text settings back at its end (kept here, not in a file).
  CTextSettings m_savedTextSettings;
};

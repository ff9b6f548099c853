// The view's private message numbers, by which commands, dialogs, the
// command processor and macros reach the drawing view.
#pragma once

#include <QString>

namespace ViewMessage {
enum : unsigned {
  kDigitizerPacket = 0x7FF0,
  kPrintScreenOn = 0x812F,
  kPrintScreenOff = 0x8130,
  kNothing8131 = 0x8131,
  kHideCursorMarks = 0x8136,
  kShowCursorMarks = 0x8137,
  kGetPrevWindow = 0x8200,
  kSetWindow = 0x8202,
  kPickInViewport = 0x8203,
  kEraseObject = 0x8204,
  kDrawObject = 0x8205,
  kBuildDragImage = 0x8206,
  kOpenFile = 0x8207,
  kDrawDragPixels = 0x8208,
  kWorldToDevice = 0x8209,
  kGetZoomAllRect = 0x820A,
  kAddObject = 0x820B,
  kGetVisibleRect = 0x820C,
  kClearDrawing = 0x820D,
  kGetPlainTitle = 0x820E,
  kSaveOwnVersion = 0x8210,
  kCountObjects = 0x8211,
  kSetModified = 0x8214,
  // wparam the name (const QString*), lparam the definition out (CComponentDefinition**).
  kFindComponentDefinition = 0x821C,
  kXorSegment = 0x821E,
  kXorArc = 0x821F,
  kNothing8220 = 0x8220,
  kGetCursorPoint = 0x8221,
  kClearPromptHideMarks = 0x8222,
  kShowMarksUnlessHidden = 0x8223,
  kNothing8224 = 0x8224,
  kSetDrawingName = 0x8225,
  kAnswerOne8227 = 0x8227,
  kTextCaret = 0x822B,
  kXorDragImage = 0x8230,
  kUndo = 0x8231,
  kRedo = 0x8232,
  kCanUndo = 0x8233,
  kCanRedo = 0x8234,
  kGetLastIndex = 0x8236,
  kAnswerOne8237 = 0x8237,
  kMarker = 0x8245,
  kAskComponentName = 0x8260,
  kAnswerOne8261 = 0x8261,
  kUpdateNow = 0x8262,
  kEndCommand = 0x8264,
  kCancelCommand = 0x8265,
  kNothing8266 = 0x8266,
  kPointInput = 0x8267,
  kTrackingPointInput = 0x8269,
  kRefreshCursor = 0x826A,
  kSaveVersion2 = 0x8280,
  kSaveVersion11 = 0x8289,
  kSaveVersion12 = 0x8290,
};

// What the save messages carry in lparam (wparam is the kind: 1 saves the
// highlighted objects only).
struct SaveRecord {
  quint16 version = 0;
  quint16 subVersion = 0;
  int value = 0;
  QString path;
};

// What kAskComponentName fills in wparam when the user named a component.
struct ComponentNameRecord {
  QString name;
  int saveToDisk = 0;
};
}  // namespace ViewMessage

// What the selection engine does once the user has completed the selection of
// a selection-driven command; rows of the command table carry it.
#pragma once

#include <QtGlobal>

struct SelectionAction {
  enum class Kind : quint8 {
    kKeep,                  // the objects stay selected and highlighted
    kAskAction,             // ask which action to apply to the selection
    kErase,                 // erase the selection in one undo step
    kToFront,               // move the selection to the front of the drawing
    kToBack,                // ... to the back
    kReplaceWithComponent,  // replace the selection with the component of the settings
    kMacroSelection,        // hand the selection to the macro processor
    kMacroExtents,          // hand its extents to the macro processor
    kMacroEntityList,       // make it the macro processor's entity list
    kPost,                  // post id to the main window: that row works on the selection
    kRunQueued,             // end the engine and have the main frame run the row of id
    kSetPrintFlagAndPost,   // set the main frame's print flag, then post id
  };
  Kind kind = Kind::kRunQueued;
  quint32 id = 0;

  friend bool operator==(const SelectionAction&, const SelectionAction&) = default;
};

// Keys typed anywhere in the main window go to the drawing view, and from
// there to the prompt line: once no menu is open, a key that reaches the menu
// bar, the tab bar or the prompt bars is handed to the view, which takes the
// keyboard back. Text fields, dialogs and open menus keep their keys, and so
// do Alt combinations (the menu titles).
#pragma once

class CMainFrame;

// The filter lives as long as the frame.
void InstallFrameKeyboard(CMainFrame& frame);

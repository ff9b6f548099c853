// The program-wide accessors through which every subsystem reaches the main
// frame, the drawing view and its document. Each keeps its answer once it is
// known (while that object lives); a null answer is never kept.
#pragma once

class CMainFrame;
class DrawingDocument;
class CVantroView;

// The main window; null before it exists.
CMainFrame* GetMainFrame();
// The main frame's drawing view; null while there is no main window or view.
CVantroView* GetCurrentView();
// The document of the current view; null without a view.
DrawingDocument* GetCurrentDocument();

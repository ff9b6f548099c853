// What the status panes show while the print command shows its preview: most
// of them become the preview's switches and values.
#pragma once

struct StatusPaneUpdate;
class CPrint3Command;

// Fills the pane from the print command and the configuration; false for a
// pane the preview leaves as it is (the prompt lines, "SG", "TM", "ZE").
bool UpdatePrintPreviewPane(StatusPaneUpdate& pane, const CPrint3Command& print);

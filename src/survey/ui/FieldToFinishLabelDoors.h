// The field-to-finish dialog takes over the two label doors: the COGO
// options' label settings and the point label change command's dialog.
#pragma once

#include <functional>

class DrawingDocument;

// Installs both openers; each runs the dialog on the drawing the function
// answers, and opens nothing while it answers null.
void InstallFieldToFinishLabelDoors(std::function<DrawingDocument*()> currentDocument);
// Puts both doors back to their defaults.
void RemoveFieldToFinishLabelDoors();

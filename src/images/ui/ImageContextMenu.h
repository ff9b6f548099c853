// The image context menu: what a right click on an image offers while no
// command runs, each item carrying the id of the command it starts on that
// image (the fade items their own ids, which "/FADEIMAGE" reads).
#pragma once

#include <QtGlobal>

#include <memory>

class CBitmapObject;
class CCommandProcessor;
class QMenu;

// The menu for the image; each action's data() is its id (disabled lines have none).
[[nodiscard]] std::unique_ptr<QMenu> MakeImageContextMenu(const CBitmapObject& image);
// The chosen id run on the image: it becomes the processor's current object
// and the id's command starts (a fade item starts "/FADEIMAGE" at its level).
// False for an id that starts nothing.
bool RunImageMenuChoice(CCommandProcessor& processor, CBitmapObject& image, quint32 id);

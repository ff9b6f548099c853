// The program's built-in picture shown in place of an image whose file is
// missing: a 648 x 648 JPEG, white with the words IMAGE NOT FOUND.
#pragma once

#include <QByteArray>

[[nodiscard]] QByteArray NotFoundPictureBytes();

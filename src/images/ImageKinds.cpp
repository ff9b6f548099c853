// The factory's makers of the image folder's two entity kinds.
#include "images/ImageKinds.h"

#include "entities/DrawObjectArray.h"
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"
#include "util/EntityTypeCodes.h"

namespace {

std::unique_ptr<CDrawObject> MakeBitmapObject() {
  return std::make_unique<CBitmapObject>();
}

std::unique_ptr<CDrawObject> MakeOleObject() {
  return std::make_unique<COLEObject>();
}

}  // namespace

bool RegisterImageKinds() {
  static const bool kRegistered = RegisterDrawObjectMaker(EntityType::kRasterImage, &MakeBitmapObject) &&
                                  RegisterDrawObjectMaker(EntityType::kOleObject, &MakeOleObject);
  return kRegistered;
}

// Files that link the image code give the makers at start-up too.
[[maybe_unused]] static const bool kImageKindsRegistered = RegisterImageKinds();

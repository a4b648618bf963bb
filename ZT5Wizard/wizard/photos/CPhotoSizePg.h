#pragma once
// "Photo Size": the picture page over the photo manager's photo-size style, laid out for the photo
// manager's narrower sheet. It always counts as changed, so confirming the sheet writes the style.
#include "wizard/photos/CXPicture7Pg.h"

namespace PhotoManager {

class ZT5WIZARD_API CPhotoSizePg : public CXPicture7Pg {
public:
  static constexpr UINT IDS_TITLE = 4304;
  explicit CPhotoSizePg(XProperty* property) : CXPicture7Pg(property, IDS_TITLE) {}

  bool isDirty() override { return true; }
  void setDirty(bool) override {}
  // The groups fit the sheet's page area, their controls anchored left, centre or right in them.
  void doResize();

protected:
  BOOL OnInitDialog() override;
};

}  // namespace PhotoManager

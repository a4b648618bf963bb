#pragma once
// A field's picture made from an image: its data stored in the project (embedded), or a link to
// the image's file or address. The assignment runs as the record is built.
#include "platform/CString.h"
#include "vlx/IPUPicture.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class IZtImage;

namespace PhotoManager {

class CPictureAssignment {
public:
  CPictureAssignment(vlxpu::IPUPicture* current, IZtImage* image, bool embed);

  XPtr<vlxpu::IPUPicture> picture;  // the new picture when assigned, else the current one
  XVariant source;                  // the image's file or address
  bool embed;
  bool served = true;
  bool assigned = false;
};

}  // namespace PhotoManager

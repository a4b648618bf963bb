#pragma once
// The host's picture editor, which an editable profile calls for a picture value.
#include "platform/Types.h"
#include "vlx/IPUPicture.h"
#include "vlx/XPtr.h"

class CWnd;

// What the editor is asked to edit: the value's picture, which an accepted edit replaces, and the
// field the value belongs to (-1 for none).
struct CZtImgRequest {
  XPtr<vlxpu::IPUPicture> picture;
  DWORD reserved[2] = {0, 0};
  DWORD kind = 1;
  LONG fieldId = -1;
  DWORD flags = 0;
};

class IZtImgCallBack {
public:
  virtual ~IZtImgCallBack() = default;
  // 1 when the user accepted a picture, which the request then holds.
  virtual int EditPicture(CZtImgRequest& request, CWnd* window) = 0;
};

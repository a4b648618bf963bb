#pragma once
// A window beside a file list that shows a picture of the file pointed at.
#include "platform/Types.h"

class CWnd;

class IPreview {
public:
  // Null or an empty path shows nothing.
  virtual void LoadFile(const WCHAR* path) = 0;
  // The preview takes the place of the dialog's control.
  virtual BOOL SubclassDlgItem(UINT id, CWnd* dialog) = 0;
  virtual CWnd* GetWnd() = 0;
  // Shows or hides the preview.
  virtual void Enable(bool enable) = 0;
  // Stops the load under way.
  virtual void Abort() = 0;

protected:
  ~IPreview() = default;
};

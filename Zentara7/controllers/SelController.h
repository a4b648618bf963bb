#pragma once
// The base of the controllers that work on the view's selection: typing a character starts the
// in-place text editor on the active element, Edit Text does the same for the active box, and the
// view's selection marks are shown while such a controller is current.
#include "controllers/ZTController.h"

class CSelController : public CZTController {
public:
  bool CanEditText() const override;
  bool CanEditPicture() const override;
  void EditText() override;
  bool IsSelectionController() const override { return true; }

protected:
  void OnChar(UINT character, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};

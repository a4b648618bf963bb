#include "wizard/LaterDialogs.h"

#include <iterator>

#include "platform/ui/Wnd.h"

namespace {

constexpr CLaterDialogButton kLaterDialogButtons[] = {
    {4136, 4626},  // data settings: the sort criteria
    {4136, 4690},  // data settings: the dotted-line (duplicates) set-up
};

}  // namespace

void DisableLaterDialogButtons(CWnd& page, UINT pageId) {
  for (const CLaterDialogButton& button : kLaterDialogButtons)
    if (button.page == pageId)
      if (CWnd* control = page.GetDlgItem(int(button.control))) control->EnableWindow(FALSE);
}

#include "wizard/LaterDialogs.h"

#include <iterator>

#include "platform/ui/Wnd.h"

namespace {

constexpr CLaterDialogButton kLaterDialogButtons[] = {
    {4136, 4626},  // data settings: the sort criteria
    {4136, 4690},  // data settings: the dotted-line (duplicates) set-up
    {4127, 4194},  // verify hierarchy: the shown fields
    {4127, 4657},  // verify hierarchy: combining records
    {4127, 4658},  // verify hierarchy: grouping peers
    {4127, 4136},  // verify hierarchy: the data filter
    {4127, 4773},  // verify hierarchy: the advanced options
    {4891, 4646},  // orphans: the hierarchy mapper
};

}  // namespace

void DisableLaterDialogButtons(CWnd& page, UINT pageId) {
  for (const CLaterDialogButton& button : kLaterDialogButtons)
    if (button.page == pageId)
      if (CWnd* control = page.GetDlgItem(int(button.control))) control->EnableWindow(FALSE);
}

#include "wizard/LaterControls.h"

#include <iterator>

#include "platform/ui/Wnd.h"

namespace {

constexpr CLaterControl kLaterControls[] = {
    {4148, 4201},  // chart output: the unique field
};

}  // namespace

void DisableLaterControls(CWnd& page, UINT pageId) {
  for (const CLaterControl& later : kLaterControls)
    if (later.page == pageId)
      if (CWnd* control = page.GetDlgItem(int(later.control))) control->EnableWindow(FALSE);
}

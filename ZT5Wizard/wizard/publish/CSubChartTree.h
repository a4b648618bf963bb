#pragma once
// The options tree: check boxes and groups of choices, each item's picture its state. A click on
// an item's picture or the space bar changes the state and tells the dialog with message 2405
// (the item in the second parameter).
#include <memory>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeCtrl.h"

class QObject;

class ZT5WIZARD_API CSubChartTree : public CTreeCtrl {
public:
  enum EImage : int { kPlain = 0, kSelected = 1, kUnselected = 2, kChecked = 3, kUnchecked = 4 };
  static constexpr UINT UM_OPTIONCHANGED = 2405;

  CSubChartTree();
  ~CSubChartTree() override;

  BOOL SubclassDlgItem(int id, CWnd* dialog);
  int GetImage(HTREEITEM item) const;
  // A check box shows its children only while it is checked.
  void SetCheck(HTREEITEM item, bool checked);
  // The choice becomes the selected one among its siblings.
  void SelectChoice(HTREEITEM choice);
  // What a click on the picture does: a choice is selected, a check box toggles.
  void ToggleItem(HTREEITEM item);

private:
  CImageList m_images;
  std::unique_ptr<QObject> m_clicks;
};

#pragma once
// The contents tree of a publish job: scenarios, charts, sub-charts and the project's other
// published elements with check boxes, each item carrying its element's 64-bit id and kind. A
// check box the user clicks posts message 2321 (the item in the second parameter) to the tree's
// dialog. A chart is dragged among its sibling charts, a sub-chart among its sibling sub-charts.
#include <functional>
#include <memory>
#include <vector>

#include <QMetaObject>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/CDragTree.h"

// The element behind an item: kind 0 scenario, 1 chart, 2 sub-chart, 3 directory, 4 profile,
// 5 report, 6 search; -1 for a heading.
struct CProjItem {
  LONGLONG id;
  int kind;
};

class ZT5WIZARD_API CProjectTree : public CDragTree {
public:
  static constexpr UINT UM_CHECKCHANGED = 2321;
  enum EKind : int {
    kHeading = -1,
    kScenario = 0,
    kChart = 1,
    kSubChart = 2,
    kDirectory = 3,
    kProfile = 4,
    kReport = 5,
    kSearch = 6
  };

  CProjectTree() = default;
  ~CProjectTree() override;

  BOOL SubclassDlgItem(int id, CWnd* dialog);
  HTREEITEM InsertElement(const CString& text, int kind, LONGLONG id, HTREEITEM parent, bool checked);
  const CProjItem* ItemOf(HTREEITEM item) const { return reinterpret_cast<const CProjItem*>(GetItemData(item)); }
  // Changes the box without telling the dialog.
  void SetChecked(HTREEITEM item, bool checked);
  void Clear();
  // Whether the item is still in the tree (a posted message may outlive it).
  bool Contains(HTREEITEM item) const;
  // The item of the element; null when the tree does not show it.
  HTREEITEM Find(int kind, LONGLONG id) const;
  // Told of the item that a drag moved to its new place.
  void SetOnMoved(std::function<void(HTREEITEM)> onMoved) { m_onMoved = std::move(onMoved); }

  bool CanDrag(HTREEITEM item) override;
  bool CanDrop(HTREEITEM parent, HTREEITEM after, HTREEITEM dragged) override;
  HTREEITEM MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after) override;
  void OnDragEnd(HTREEITEM result, bool moved) override;

private:
  std::vector<std::unique_ptr<CProjItem>> m_items;
  QMetaObject::Connection m_clicks;
  std::function<void(HTREEITEM)> m_onMoved;
  bool m_updating = false;
};

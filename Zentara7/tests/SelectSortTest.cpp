// Sort on a real chart window: which boxes the scope brings in, grouped by their manager, in one
// step; the sort dialog is answered by the settings themselves.
#include <map>
#include <vector>

#include "ToolFixture.h"
#include "ZTViewCtrl/SortInfo.h"
#include "document/SortComparers.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

constexpr UINT kSortCommand = 135, kUndoSort = 33092;

// Settings whose dialog chooses descending by name and the scope, or is cancelled.
class CAnsweredSortInfo : public CSortInfoExt {
public:
  CAnsweredSortInfo(XProject* project, CString name, LONG scope, bool confirm)
      : CSortInfoExt(project), m_name(std::move(name)), m_scope(scope), m_confirm(confirm) {}
  int doSortDlgModal(CWnd*) override {
    ++shown;
    offeredSelection = !GetNoSelection();
    setStrInfo(0, m_name, false);
    SetSortWhat(m_scope);
    return m_confirm ? IDOK : IDCANCEL;
  }
  int shown = 0;
  bool offeredSelection = false;

private:
  CString m_name;
  LONG m_scope;
  bool m_confirm;
};

class SelectSortTest : public ToolTest {
protected:
  CString NameField() const {
    XPtr<XIterator> fields;
    document->GetXProject()->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (item->QueryFieldDef() && item->QueryFieldDef()->GetSchema() == efsName) return dynamic_cast<XObject*>(item.get())->GetName();
    return {};
  }
  CAnsweredSortInfo* Answer(LONG scope, bool confirm = true) {
    auto settings = std::make_unique<CAnsweredSortInfo>(document->GetXProject(), NameField(), scope, confirm);
    CAnsweredSortInfo* answered = settings.get();
    document->SetSortSettings(std::move(settings));
    return answered;
  }
  static std::vector<XPtr<XChPosition>> Children(XChPosition* manager) {
    std::vector<XPtr<XChPosition>> children;
    for (LONG i = 0, count = manager->GetChildCountAll(nullptr); i < count; ++i) {
      XPtr<XChPosition> child;
      if (manager->GetChildAll(i, &child) >= 0 && child) children.push_back(child);
    }
    return children;
  }
  // The managers of the shown chart with two or more subordinates.
  std::vector<XPtr<XChPosition>> Managers() const {
    std::vector<XPtr<XChPosition>> managers;
    for (CZTBox* box : Boxes(view))
      if (box->GetXPosition() && Children(box->GetXPosition()).size() >= 2) managers.emplace_back(box->GetXPosition());
    return managers;
  }
  // The manager's subordinates lie in descending name order; a grouping node among them, which
  // shows no name, keeps its place.
  bool SortedDescending(XChPosition* manager) const {
    CSortInfo byName;
    byName.setStrInfo(0, NameField(), false);
    XPtr<XSortBoxCompare> compare(new XSortBoxCompare(&byName));
    std::vector<XPtr<XChPosition>> children = Children(manager);
    std::erase_if(children, [&](const XPtr<XChPosition>& child) { return !XSortBoxCompare::FindField(child.get(), NameField()); });
    for (size_t i = 1; i < children.size(); ++i)
      if (compare->Compare(children[i - 1].get(), children[i].get()) > 0) return false;
    return true;
  }
  void Select(const std::vector<XPtr<XChPosition>>& positions) {
    CZTElementList list(false);
    for (const XPtr<XChPosition>& position : positions) list.AddTail(view->GetZTChart()->Find(position.get(), true));
    view->SelectElements(list, true);
  }
};

TEST_F(SelectSortTest, TwoManagersSubordinatesSortAmongTheirOwnSiblingsInOneStep) {
  const std::vector<XPtr<XChPosition>> managers = Managers();
  ASSERT_GE(managers.size(), 2u);
  ASSERT_FALSE(SortedDescending(managers[0].get()) && SortedDescending(managers[1].get()));
  std::vector<XPtr<XChPosition>> selected = Children(managers[0].get());
  const std::vector<XPtr<XChPosition>> second = Children(managers[1].get());
  selected.insert(selected.end(), second.begin(), second.end());
  Select(selected);
  CAnsweredSortInfo* answer = Answer(CSortInfoExt::kSelection);
  const int steps = Steps();
  Run(view, kSortCommand);
  Pump();
  EXPECT_TRUE(answer->offeredSelection);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Sort boxes"));
  for (const XPtr<XChPosition>& manager : {managers[0], managers[1]}) {
    EXPECT_TRUE(SortedDescending(manager.get()));
    EXPECT_EQ(Children(manager.get()).size(), manager == managers[0] ? selected.size() - second.size() : second.size());
  }
  Run(view, kUndoSort);
  Pump();
  EXPECT_EQ(Steps(), steps);
}

// Without a sortable group the dialog cannot choose the selection; the sub-chart scope sorts every
// manager's subordinates.
TEST_F(SelectSortTest, WithoutAGroupTheShownSubChartIsSortedInOneStep) {
  const std::vector<XPtr<XChPosition>> managers = Managers();
  ASSERT_FALSE(managers.empty());
  Select({managers[0]});
  CAnsweredSortInfo* answer = Answer(CSortInfoExt::kActiveSubChart);
  const int steps = Steps();
  Run(view, kSortCommand);
  Pump();
  EXPECT_EQ(answer->shown, 1);
  EXPECT_FALSE(answer->offeredSelection);
  EXPECT_EQ(Steps(), steps + 1);
  for (const XPtr<XChPosition>& manager : Managers()) EXPECT_TRUE(SortedDescending(manager.get()));
}

TEST_F(SelectSortTest, ACancelledDialogOrOnlyTheRootLeavesNoStep) {
  XChPosition* root = view->GetZTChart()->GetRootGroupBox()->GetXPosition();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetFlags(1) & 0x100, 0u);
  struct Case {
    const char* what;
    LONG scope;
    bool confirm;
  } const cases[] = {
      {"cancelled", CSortInfoExt::kActiveSubChart, false},
      {"only the root", CSortInfoExt::kSelection, true},
  };
  for (const Case& test : cases) {
    CAnsweredSortInfo* answer = Answer(test.scope, test.confirm);
    const int steps = Steps();
    const std::vector<XChPosition*> onlyRoot = {root};
    Tool()->SortBoxes(&onlyRoot);
    Pump();
    EXPECT_EQ(answer->shown, 1) << test.what;
    EXPECT_EQ(Steps(), steps) << test.what;
  }
}

}  // namespace
}  // namespace chartwin

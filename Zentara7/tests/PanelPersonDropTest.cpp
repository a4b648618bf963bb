// Persons and boxes dragged from the panels onto a chart window, with the panels' records written
// here and the panels standing in: the palette's person goes into a new subordinate, a search
// result moves its own box or with Ctrl is copied, reporting persons are copied once each, the
// tree panel's boxes move under the target, and damaged data changes nothing.
#include <map>

#include "ChartContentsFixture.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/TreePositionsFormat.h"
#include "ZtCommon/PanelPersonRecords.h"
#include "document/XPropList.h"
#include "platform/ui/DragDrop.h"

namespace chartwin {
namespace {

// A panel that knows its persons by id and counts the searches it was asked to run again.
class CFakePersonPanel : public ISearchPanelPersons, public ITreePanelPositions {
public:
  static constexpr uint32_t kStamp = 0x5150;
  bool findPerson(const CPanelPersonRecord& record, XChPerson** person) override {
    const auto found = record.stamp == kStamp ? persons.find(record.personId) : persons.end();
    if (found == persons.end()) return false;
    *person = found->second.get();
    (*person)->AddRef();
    return true;
  }
  void searchAgain() override { ++searches; }
  XChPosition* positionOfRow(long id) const override {
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : found->second.get();
  }

  std::map<uint64_t, XPtr<XChPerson>> persons;
  std::map<long, XPtr<XChPosition>> rows;
  int searches = 0;
};

// A real person whose reporting persons are the test's, so that they can run in a circle.
class CReportingPerson : public XChPerson, public vlx::CObj {
public:
  explicit CReportingPerson(XChPerson* real) : m_real(real) {}
  void ReportsFrom(XChPerson* other) { m_reports.Add(other); }
  // Lets go of the persons reporting here, which may hold this one in turn.
  void Forget() { m_reports = CXObjVector(); }
  bool EnumReferrers(XIterator** referrers) override {
    m_reports.Restart();
    *referrers = &m_reports;
    return true;
  }
  LONGLONG GetKey64() override { return m_real->GetKey64(); }
  LONG GetId() override { return m_real->GetId(); }
  LONG GetScenario(XChScenario** scenario) override { return m_real->GetScenario(scenario); }
  void EnumOffices(XIterator** offices) override { m_real->EnumOffices(offices); }
  void EnumFieldVals(XIterator** values) override { m_real->EnumFieldVals(values); }
  bool GetFieldVal(LONG id, XChFieldVal** value) override { return m_real->GetFieldVal(id, value); }
  bool GetReference(XChPerson** person) override { return m_real->GetReference(person); }
  bool IsUnassigned(XChart* chart) override { return m_real->IsUnassigned(chart); }

private:
  XPtr<XChPerson> m_real;
  CXObjVector m_reports;
};

class PanelPersonDropTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    hub = dynamic_cast<CChartAppImpl*>(AfxGetChartApp());
    ASSERT_TRUE(hub);
    hub->setPersonsPalette(&panel);
    hub->setSearchPanel(&panel);
    hub->setTreePanel(&panel);
    target = ManagerOfTwo();
    ASSERT_TRUE(target);
    under = XPtr<XChPosition>(target->GetXPosition());
  }
  void TearDown() override {
    SetDragRunner({});
    hub->setPersonsPalette(nullptr);
    hub->setSearchPanel(nullptr);
    hub->setTreePanel(nullptr);
    panel.persons.clear();
    panel.rows.clear();
    under.Release();
    ChartClipboardTest::TearDown();
  }
  // A person without a box, known to the panels by the id.
  XPtr<XChPerson> Unassigned(uint64_t id) {
    XPtr<XChScenario> scenario;
    XPtr<XChPerson> person;
    view->GetXChart()->GetScenario(&scenario);
    EXPECT_TRUE(document->GetModel().NewPerson(scenario.get(), &person));
    document->GetXProject()->ClearUndoHistory(true, true);
    panel.persons[id] = person;
    return person;
  }
  CPoint Centre(XChPosition* position) const {
    CDRect rect = BoxOf(view, position)->GetHighlightRect();
    view->ABStoDP(rect);
    return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  // The bytes under the format dropped onto the target box; the effect of the drop.
  DROPEFFECT Drop(const char16_t* format, const std::vector<BYTE>& bytes, DWORD keys = MK_LBUTTON) {
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(RegisterClipboardFormat(format)), bytes);
    const CPoint at = Centre(under.get());
    SetDragRunner(ReplayingDragRunner({{view, at, keys}, {view, at, keys}}));
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    Pump();
    return effect;
  }
  static std::vector<BYTE> Palette(uint64_t id, uint32_t stamp = CFakePersonPanel::kStamp) {
    return PanelPersonRecords::WritePalette({stamp, 0, id});
  }
  static std::vector<BYTE> Search(uint64_t id) { return PanelPersonRecords::WriteSearch({CFakePersonPanel::kStamp, 1, id}); }
  size_t Subordinates() const { return ChildrenOf(under.get()).size(); }

  CChartAppImpl* hub = nullptr;
  CFakePersonPanel panel;
  CZTBox* target = nullptr;
  XPtr<XChPosition> under;
};

TEST_F(PanelPersonDropTest, ThePalettesPersonGoesIntoANewSubordinateAndDamagedOrForeignRecordsChangeNothing) {
  const XPtr<XChPerson> person = Unassigned(41);
  const size_t children = Subordinates();
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    bool message;
  } const refused[] = {
      {"a record cut short", std::vector<BYTE>(7, 1), true},
      {"a record of another panel", Palette(41, 7), false},
      {"a person the panel does not know", Palette(42), false},
  };
  for (const Case& c : refused) {
    doctest::CShownBoxes shown;
    const int steps = Steps();
    EXPECT_EQ(Drop(u"CF_Zentara5.unassgndPerson", c.bytes), DROPEFFECT_NONE) << c.name;
    EXPECT_EQ(shown.Shown("does not hold chart contents"), c.message) << c.name;
    EXPECT_EQ(Steps(), steps) << c.name;
    EXPECT_EQ(Subordinates(), children) << c.name;
  }
  const int steps = Steps();
  EXPECT_EQ(Drop(u"CF_Zentara5.unassgndPerson", Palette(41)), DROPEFFECT_COPY);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(document->GetXProject()), u"Paste person");
  const auto now = ChildrenOf(under.get());
  ASSERT_EQ(now.size(), children + 1);
  EXPECT_EQ(PersonName(now.back().get()), dynamic_cast<XObject*>(person.get())->GetName().str());
  EXPECT_FALSE(person->IsUnassigned(view->GetXChart()));
}

TEST_F(PanelPersonDropTest, ASearchResultWithABoxMovesItUnderTheTargetAndWithCtrlIsCopiedWithItsValues) {
  CZTBox* leaf = nullptr;
  const auto subordinates = ChildrenOf(under.get());
  for (CZTBox* box : Boxes(view))
    if (box->GetXPosition() && box->IsSelectable() && ChildrenOf(box->GetXPosition()).empty() &&
        std::none_of(subordinates.begin(), subordinates.end(), [&](const auto& c) { return c.get() == box->GetXPosition(); }) &&
        box->GetXPosition() != under.get() && !PersonName(box->GetXPosition()).empty())
      leaf = box;
  ASSERT_TRUE(leaf);
  const XPtr<XChPosition> own(leaf->GetXPosition());
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  ASSERT_TRUE(own->GetOffice(&office) && office->GetPerson(&person) && person);
  panel.persons[7] = person;
  const size_t children = Subordinates();

  EXPECT_NE(Drop(u"CF_Zentara5.searchfmt", Search(7), MK_LBUTTON | MK_CONTROL), DROPEFFECT_NONE);
  auto now = ChildrenOf(under.get());
  ASSERT_EQ(now.size(), children + 1);
  XPtr<XChOffice> copiedOffice;
  XPtr<XChPerson> copy;
  ASSERT_TRUE(now.back()->GetOffice(&copiedOffice) && copiedOffice->GetPerson(&copy) && copy);
  EXPECT_NE(copy.get(), person.get());
  EXPECT_TRUE(CZentaraView::PersonsHaveEqualData(copy.get(), person.get()));
  EXPECT_EQ(panel.searches, 1);
  Run(view, kUndo);
  Pump();

  EXPECT_NE(Drop(u"CF_Zentara5.searchfmt", Search(7)), DROPEFFECT_NONE);
  now = ChildrenOf(under.get());
  ASSERT_EQ(now.size(), children + 1);
  EXPECT_EQ(now.back().get(), own.get()) << "the person's own box moved under the target";
  EXPECT_EQ(panel.searches, 2);
}

TEST_F(PanelPersonDropTest, PersonsReportingInACircleAreCopiedOnceEach) {
  const XPtr<XChPerson> one = Unassigned(1), two = Unassigned(2);
  XPtr<CReportingPerson> first(new CReportingPerson(one.get())), second(new CReportingPerson(two.get()));
  first->ReportsFrom(second.get());
  second->ReportsFrom(first.get());
  XPtr<XChPosition> box;
  XPtr<XChPerson> made;
  CZTModel& model = document->GetModel();
  ASSERT_TRUE(model.CreateNewBox(15, under.get(), &box, false) && box);
  ASSERT_TRUE(model.NewPerson(box.get(), &made, nullptr) && made);
  std::vector<XPtr<XChPerson>> sources;
  ASSERT_TRUE(view->FillPastedPerson(first.get(), made.get(), box.get(), &sources));
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].get(), static_cast<XChPerson*>(first.get()));
  EXPECT_EQ(sources[1].get(), static_cast<XChPerson*>(second.get()));
  EXPECT_EQ(ChildrenOf(box.get()).size(), 1u) << "the second person's box, and none for the first again";
  first->Forget();
  second->Forget();
}

TEST_F(PanelPersonDropTest, TheTreePanelsBoxesMoveUnderTheTargetAndUnknownRowsChangeNothing) {
  CZTBox* leaf = nullptr;
  for (CZTBox* box : Boxes(view))
    if (box->GetXPosition() && box->IsSelectable() && ChildrenOf(box->GetXPosition()).empty() && box != target) {
      XPtr<XChPosition> parent;
      box->GetXPosition()->GetParent(&parent);
      if (parent.get() != under.get()) leaf = box;
    }
  ASSERT_TRUE(leaf);
  const XPtr<XChPosition> moved(leaf->GetXPosition());
  panel.rows[3] = moved;
  const size_t children = Subordinates();
  for (const std::vector<LONG>& ids : {std::vector<LONG>{3, 99}, std::vector<LONG>{}}) {
    doctest::CShownBoxes shown;
    const int steps = Steps();
    EXPECT_EQ(Drop(u"CXOrgTreeView format", EncodeTreePositions(ids)), DROPEFFECT_NONE);
    EXPECT_TRUE(shown.Shown("does not hold chart contents"));
    EXPECT_EQ(Steps(), steps);
  }
  {
    doctest::CShownBoxes shown;
    std::vector<BYTE> cut = EncodeTreePositions({3, 3});
    cut.resize(cut.size() - 2);
    EXPECT_EQ(Drop(u"CXOrgTreeView format", cut), DROPEFFECT_NONE);
    EXPECT_TRUE(shown.Shown("does not hold chart contents"));
  }
  EXPECT_EQ(Subordinates(), children);
  const int steps = Steps();
  // Shown as a copy, as drags from outside the chart's windows are, and moved.
  EXPECT_NE(Drop(u"CXOrgTreeView format", EncodeTreePositions({3})), DROPEFFECT_NONE);
  EXPECT_EQ(Steps(), steps + 1);
  const auto now = ChildrenOf(under.get());
  ASSERT_EQ(now.size(), children + 1);
  EXPECT_EQ(now.back().get(), moved.get());
}

}  // namespace
}  // namespace chartwin

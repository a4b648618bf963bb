// The property panel's model over a fake selection: what the categories and attributes show for
// the selected objects, what a sink applies, and how the model holds its agent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "pickers/propinfo/PropAttrs.h"
#include "platform/ui/WinApp.h"
#include "vlx/XIterator.h"

namespace {

using CBoxProp = CPropT<CBoxStyle, XP_BOX>;
using CLineProp = CPropT<CLineStyle, XP_LINE>;
using CTextProp = CPropT<CTextStyle, XP_TEXT>;

// One selected object: its properties, one per kind.
class CFakeObject : public XProped, public vlx::CObj {
public:
  std::vector<XPtr<XProperty>> props;

  bool GetProp(LONG, XProperty*) override { return false; }
  void GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) override {
    for (const XPtr<XProperty>& property : props)
      if (!selector || selector->hasPropId(property->GetPropId())) receiver->analyze(property.get());
  }
  LONG GetPropIds(const EXProperty** ids) override {
    if (ids) *ids = nullptr;
    return 0;
  }
  XProperty* Find(EXProperty kind) const {
    for (const XPtr<XProperty>& property : props)
      if (property->GetPropId() == kind) return property.get();
    return nullptr;
  }
};

// The selection tool of the tests: iterates its objects and applies a property's masked fields
// to every object that carries its kind, noting each call as one step.
class CFakeAgent : public IXPropAgent, public XIterator, public vlx::CObj {
public:
  std::vector<XPtr<CFakeObject>> objects;
  std::vector<std::pair<EXProperty, LONG>> steps;
  bool busy = false;
  int* destroyed = nullptr;
  size_t next = 0;

  ~CFakeAgent() override {
    if (destroyed) ++*destroyed;
  }
  XIterator* QueryIterator() override { return this; }
  bool GetNext(vlx::XObj** out) override {
    if (next >= objects.size()) return XNoInterface(out);
    XObjCopyRef(static_cast<vlx::XObj*>(objects[next++].get()), out);
    return true;
  }
  bool Restart() override {
    next = 0;
    return !objects.empty();
  }
  LONG GetSize() override { return LONG(objects.size()); }

  bool setStdPropList(CStdPropList* list, EApplyMode) override {
    list->ForEach([this](XProperty* property) { setXProp(property, property->GetMembers()); });
    return true;
  }
  bool setXProp(XProperty* property, LONG mask) override {
    steps.emplace_back(property->GetPropId(), mask);
    for (const XPtr<CFakeObject>& object : objects)
      if (XProperty* own = object->Find(property->GetPropId())) own->CompleteFrom(*property, mask);
    return true;
  }
  bool changeProjectProp(XProperty*) override { return false; }
  bool applyProjectProp(CXPropList*) override { return false; }
  void getPropsDescription(CString& title) override { title = u"Fake"; }
  bool isBusy() override { return busy; }
  // As the selection tool does: the analyzer takes the objects' properties again.
  bool onItemsChanged(IXPropAnalyzer* analyzer, XUpdator*) override {
    analyzer->prepareAnalyzer();
    for (const XPtr<CFakeObject>& object : objects) object->GetProps(0, analyzer, nullptr);
    return true;
  }
  bool getFieldPropList(XChFieldDef*, CStdPropList*, const EXProperty*) override { return false; }
  void setFieldPropList(XChFieldDef*, CStdPropList*) override {}
  bool GetProp(LONG, XProperty*) override { return false; }
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override {
    if (ids) *ids = nullptr;
    return 0;
  }

  CFakeObject& Add() {
    objects.emplace_back(new CFakeObject());
    return *objects.back();
  }
  template <class Prop>
  Prop& AddProp(CFakeObject& object, LONG members) {
    auto* property = new Prop();
    property->members = members;
    object.props.emplace_back(property);
    return *property;
  }
};

CBoxProp& AddBox(CFakeAgent& agent, COLORREF fill, COLORREF border) {
  CBoxProp& box = agent.AddProp<CBoxProp>(agent.Add(), CBoxStyle::kAllMembers);
  box.background.SetStyle(CBackground::STYLE_SIMPLE);
  box.background.color = fill;
  box.lineColor = border;
  return box;
}

CTextProp& AddText(CFakeAgent& agent, LONG weight) {
  CTextProp& text = agent.AddProp<CTextProp>(agent.Add(), CTextStyle::kAllMembers);
  text.font.lfWeight = weight;
  return text;
}

class CTestApp : public CWinApp, public CChartAppImpl {
public:
  CTestApp() : CWinApp(u"PropInfoTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

class CChange : public ISelectionChange {
public:
  explicit CChange(IXPropAgent* agent) : m_agent(agent) {}
  XProject* getXProject() override { return nullptr; }
  XChScenario* getXScenario() override { return nullptr; }
  XChHierarchy* getXHierarchy() override { return nullptr; }
  XChart* getXChart() override { return nullptr; }
  XChSubChart* getXSubchart() override { return nullptr; }
  CZTSelection* getZtSelection() override { return nullptr; }
  IXPropAgent* getPropAgent() override { return m_agent; }
  IConstantEdit* getCnstHelper() override { return nullptr; }

private:
  IXPropAgent* m_agent;
};

class PropInfoTest : public ::testing::Test {
protected:
  CXPropInfo info;
  XPtr<CFakeAgent> agent{new CFakeAgent()};

  void Select() { info.setPropAgent(agent.get()); }
  CXPropAttr* Attr(EXProperty kind, int offset) { return info.getPropCtgr(kind)->attrAt(offset); }
  int State(EXProperty kind, int offset) { return Attr(kind, offset)->getState(); }
};

// Each category comes in its fixed order, its own row before its attributes.
TEST_F(PropInfoTest, TheTwelveCategoriesMake76RowsInTheirOrder) {
  EXPECT_EQ(info.getPropCount(), 76);
  const std::vector<std::pair<EXProperty, int>> expected = {
      {XP_TEXT, 10},   {XP_TEXT_SHADOW, 6}, {XP_BOX, 5},     {XP_BOX_SHADOW, 6}, {XP_LINE, 4},     {XP_LINE_SHADOW, 6},
      {XP_IMAGE_SHADOW, 6}, {XP_PICTURE, 6}, {XP_IMAGE, 0}, {XP_SPACING, 5},    {XP_POS_LAYOUT, 9}, {XP_L6_POS, 1}};
  std::vector<std::pair<EXProperty, int>> found;
  info.forEachCtg(
      [](CXPropCtgr* ctgr, void* user) {
        const int attrs = ctgr->getFirstRow() == -1 ? 0 : ctgr->getLastRow() - ctgr->getFirstRow() + 1;
        static_cast<std::vector<std::pair<EXProperty, int>>*>(user)->emplace_back(ctgr->getXProperty()->GetPropId(), attrs);
      },
      &found);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(info.getPropAttr(1), info.getTextCtgr());
  EXPECT_EQ(info.getTextCtgr()->getItsRow(), 1);
  EXPECT_EQ(info.getPropCtgr(XP_IMAGE)->getFirstRow(), -1);
  EXPECT_EQ(info.getPropAttr(0), nullptr);
  EXPECT_EQ(info.getPropAttr(77), nullptr);
  EXPECT_EQ(info.findLastCtg(&CXPropCtgr::testPropId, info.getPropCtgr(XP_L6_POS)->getXProperty()),
            info.getPropCtgr(XP_L6_POS));
}

// Two boxes with different fills and one border colour, plus a line: the fill differs, the border
// colour is common, a field none of the objects carries is read-only and gives no sink.
TEST_F(PropInfoTest, TheSelectionsFormatsGiveEachAttributeItsState) {
  AddBox(*agent, 0x0000FF, 0x123456).AllMembers = CBoxStyle::kAllMembers & ~CBoxStyle::M_SHAPE;
  AddBox(*agent, 0x00FF00, 0x123456).AllMembers = CBoxStyle::kAllMembers & ~CBoxStyle::M_SHAPE;
  CLineProp& line = agent->AddProp<CLineProp>(agent->Add(), CLineStyle::kAllMembers);
  line.endArrow.arrowKind = 1;
  Select();

  EXPECT_FALSE(info.getBoxCtgr()->isPassiveCategory());
  EXPECT_FALSE(info.getLineCtgr()->isPassiveCategory());
  EXPECT_TRUE(info.getTextCtgr()->isPassiveCategory());
  EXPECT_EQ(State(XP_BOX, 0), kAttrReadOnly);
  EXPECT_EQ(State(XP_BOX, 1), kAttrDoubtful);
  EXPECT_EQ(State(XP_BOX, 3), kAttrEditable);
  EXPECT_EQ(State(XP_TEXT, 0), kAttrDisabled);
  EXPECT_EQ(info.getBoxShape(), nullptr);
  ASSERT_TRUE(info.getBoxBackground());
  ASSERT_TRUE(info.getBorderColor());
  EXPECT_EQ(info.getBorderColor()->getColor(), 0x123456u);
  ASSERT_TRUE(info.getLnArrow());
  EXPECT_EQ(info.getLnArrow()->getArrow(), 2);
  EXPECT_EQ(info.getText(), nullptr);
  EXPECT_EQ(info.getTextColor(), nullptr);

  // Nothing selected, or no agent: every category passive, every getter null, an empty list.
  for (bool withAgent : {true, false}) {
    agent->objects.clear();
    info.setPropAgent(withAgent ? agent.get() : nullptr);
    EXPECT_EQ(info.getBoxBackground(), nullptr);
    EXPECT_EQ(info.getLnArrow(), nullptr);
    EXPECT_EQ(info.getText(), nullptr);
    std::unique_ptr<CStdPropList> list(info.createStdPropList(nullptr, true, nullptr));
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(info.onApply(nullptr, eamSelection), withAgent);
  }
}

// A choice applies just its attribute's fields to every selected object as one call of the agent.
TEST_F(PropInfoTest, ASinkAppliesItsFieldsToTheWholeSelection) {
  CBoxProp& gradient = AddBox(*agent, 0x0000FF, 0);
  gradient.background.SetStyle(CBackground::STYLE_GRADIENT);
  CBoxProp& solid = AddBox(*agent, 0x00FF00, 0);
  Select();
  ASSERT_TRUE(info.getBoxBackground());
  EXPECT_EQ(State(XP_BOX, 1), kAttrDoubtful);
  info.getBoxBackground()->setColor(0xE0FFFF);
  ASSERT_EQ(agent->steps.size(), 1u);
  EXPECT_EQ(agent->steps[0], std::make_pair(XP_BOX, LONG(CBoxStyle::M_BACKGROUND)));
  for (const CBoxProp* box : {&gradient, &solid}) {
    EXPECT_EQ(box->background.style, CBackground::STYLE_SIMPLE);
    EXPECT_EQ(box->background.color, 0xE0FFFFu);
  }
  EXPECT_EQ(info.getBoxBackground()->isFillEffects(), false);
  EXPECT_EQ(State(XP_BOX, 1), kAttrEditable);

  info.getBorderColor()->setDefaultColor();
  EXPECT_EQ(agent->steps.back(), std::make_pair(XP_BOX, LONG(CBoxStyle::M_LINE_COLOR)));
  EXPECT_EQ(solid.lineColor, CBackground::kNoColor);
  EXPECT_TRUE(info.getBorderColor()->isDefaultColor());

  // A sink kept across a selection in which its attribute went away changes nothing.
  IXColorSink* kept = info.getBoxBackground();
  agent->objects.clear();
  info.refreshAnalyzer();
  kept->setColor(0x0000FF);
  EXPECT_EQ(agent->steps.size(), 2u);
}

// The texts of the colour popups: the fill button only for the box's fill.
TEST_F(PropInfoTest, TheColourPopupsGetTheirOwnTexts) {
  AddBox(*agent, 0, 0);
  CLineProp& line = agent->AddProp<CLineProp>(agent->Add(), CLineStyle::kAllMembers);
  (void)line;
  AddText(*agent, 400);
  Select();
  struct Case {
    IXColorSink* sink;
    const char16_t* more;
    const char16_t* byDefault;
    const char16_t* fill;
  };
  for (const Case& c : {Case{info.getBoxBackground(), u"More Fill Colors...", u"Transparent", u"Fill Effects..."},
                        Case{info.getBorderColor(), u"More Border Colors...", u"Border Color", u""},
                        Case{info.getLnColor(), u"More Line Colors...", u"Line Color", u""},
                        Case{info.getTextColor(), u"More Text Colors...", u"", u""}}) {
    ASSERT_TRUE(c.sink);
    CString more, byDefault, fill;
    c.sink->getMoreColorsText(more);
    c.sink->getDefaultText(byDefault);
    c.sink->getFillEffectsText(fill);
    EXPECT_EQ(more.str(), c.more);
    EXPECT_EQ(byDefault.str(), c.byDefault);
    EXPECT_EQ(fill.str(), c.fill);
  }
}

// What each converting attribute shows for a record and what it stores back.
TEST_F(PropInfoTest, AttributesConvertBetweenRecordAndControl) {
  // Arrow codes, loaded from each pair of arrow words.
  for (const auto& [start, end, code] : {std::tuple{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 1, 2}}) {
    CLineStyle line;
    line.startArrow.arrowKind = start;
    line.endArrow.arrowKind = end;
    CXPALnArrow arrow(&line.startArrow, &line.endArrow);
    arrow.doExchange(true);
    EXPECT_EQ(arrow.getArrow(), code) << start << end;
  }
  CLineStyle line;
  line.endArrow.arrowKind = 1;
  CXPALnArrow arrow(&line.startArrow, &line.endArrow);
  arrow.setArrow(0);  // disabled: nothing is stored
  arrow.doExchange(false);
  EXPECT_EQ(line.startArrow.arrowKind + line.endArrow.arrowKind, 0);

  // Shadow offsets in points, at most 7200, shown as a magnitude.
  double inches = 200 / 72.0;
  CXPAShadowOffsetBase offset(CShadowStyle::M_OFFSET_HORIZONTAL, &inches);
  offset.doExchange(true);
  EXPECT_EQ(offset.getValue(), 200);
  offset.setValue(9000);
  offset.doExchange(false);
  EXPECT_DOUBLE_EQ(inches, 7200 / 72.0);
  inches = -3.0 / 72;
  offset.doExchange(true);
  EXPECT_EQ(offset.getValue(), 3);

  // The face name keeps 31 characters and the character set; the height shows positive.
  LOGFONT font{};
  CXPAFontFaceName face(&font);
  face.setValue(CString(std::u16string(40, u'x').c_str()), 2);
  face.doExchange(false);
  EXPECT_EQ(FixedTextView(font.lfFaceName).size(), 31u);
  EXPECT_EQ(font.lfCharSet, 2);
  font.lfHeight = -16;
  CXPAFontSize size(&font.lfHeight);
  size.doExchange(true);
  EXPECT_EQ(size.getValue(), 16);
  size.setValue(20);
  size.doExchange(false);
  EXPECT_EQ(font.lfHeight, -20);

  // Bold is a weight of 700 and more.
  font.lfWeight = 600;
  CXPAFontBold bold(&font.lfWeight);
  bold.doExchange(true);
  EXPECT_FALSE(bold.getValue());
  font.lfWeight = 700;
  bold.doExchange(true);
  EXPECT_TRUE(bold.getValue());

  // The two alignments share one byte; each keeps the other's bits.
  BYTE align = 0x18 | 0x02;
  CXPAHorizAlign horiz(CTextStyle::M_ALIGN, &align);
  CXPAVertAlign vert(CTextStyle::M_ALIGN, &align);
  horiz.doExchange(true);
  vert.doExchange(true);
  EXPECT_EQ(horiz.getValue(), 0x02);
  EXPECT_EQ(vert.getValue(), 0x18);
  horiz.setValue(0x04);
  horiz.doExchange(false);
  EXPECT_EQ(align, 0x18 | 0x04);

  // Flags: one bit each, inverted for distortion.
  int placement = 0x100 | 0x200 | 0x05;
  CXPAFlag<int> distortion(CPictureStyle::M_STRETCHED, &placement, CPictureStyle::F_STRETCHED, true);
  distortion.doExchange(true);
  EXPECT_FALSE(distortion.getValue());
  CXPAFlag<int> autoWidth(CPosLayout::M_AUTO_WIDTH, &placement, CPosLayout::F_AUTO_WIDTH);
  autoWidth.doExchange(true);
  EXPECT_FALSE(autoWidth.getValue());
}

// The stores of bool and flag attributes go through the model, so run them there.
TEST_F(PropInfoTest, StoredFlagsChangeOnlyTheirBit) {
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_PICTURE));
  auto* picture = dynamic_cast<CPictureStyle*>(property.get());
  picture->members = CPictureStyle::kAllMembers;
  picture->placement = 0x100 | 0x200 | 0x05;
  CFakeObject& object = agent->Add();
  object.props.emplace_back(property.get());
  Select();
  auto* distortion = dynamic_cast<CXPABool*>(Attr(XP_PICTURE, 1));
  ASSERT_TRUE(distortion);
  distortion->store(true);
  EXPECT_EQ(picture->placement, DWORD(0x200 | 0x05));
}

// The text sink answers one field at a time, by the state of its attribute.
TEST_F(PropInfoTest, TheTextSinkReadsOneFieldByItsState) {
  AddText(*agent, 700);
  AddText(*agent, 700).font.lfItalic = 1;
  Select();
  IXTextSink* text = info.getText();
  ASSERT_TRUE(text);
  CTextStyle style(CTextStyle::M_WEIGHT);
  EXPECT_TRUE(text->getTextValue(style));
  EXPECT_EQ(style.font.lfWeight, 700);
  style.members = CTextStyle::M_ITALIC;
  EXPECT_FALSE(text->getTextValue(style));

  text->setBold(false);
  EXPECT_EQ(agent->steps.back(), std::make_pair(XP_TEXT, LONG(CTextStyle::M_WEIGHT)));
  EXPECT_EQ(agent->objects[1]->Find(XP_TEXT)->GetMembers() & CTextStyle::M_WEIGHT, CTextStyle::M_WEIGHT);
  EXPECT_EQ(dynamic_cast<CTextStyle*>(agent->objects[1]->Find(XP_TEXT))->font.lfWeight, 400);
  text->setFaceName(u"Liberation Serif", 0);
  EXPECT_EQ(agent->steps.back(), std::make_pair(XP_TEXT, LONG(0x41)));

  // A field none of the texts carries: true with an empty mask.
  for (XPtr<CFakeObject>& object : agent->objects) object->props[0]->AllMembers = CTextStyle::kAllMembers & ~0x200;
  info.refreshAnalyzer();
  style.members = CTextStyle::M_WORD_WRAP;
  EXPECT_TRUE(info.getText()->getTextValue(style));
  EXPECT_EQ(style.members, 0);
}

// A selector that names the text kind keeps the text out of the list; copies leave the working
// properties alone.
TEST_F(PropInfoTest, TheStandardListLeavesOutWhatTheSelectorNames) {
  AddBox(*agent, 1, 2);
  AddText(*agent, 400);
  Select();
  class CTextSelector : public IXPropSelector, public vlx::CObj {
    LONG getPropIds(const EXProperty*& ids) override {
      static const EXProperty kText[] = {XP_TEXT};
      ids = kText;
      return 1;
    }
  };
  XPtr<CTextSelector> selector(new CTextSelector());
  std::unique_ptr<CStdPropList> list(info.createStdPropList(selector.get(), false, nullptr));
  EXPECT_EQ(list->Find(XP_TEXT), nullptr);
  EXPECT_EQ(list->Find(XP_BOX), info.getBoxCtgr()->getXProperty());

  // Merging a differing box into a list without copies keeps the working box as it was.
  CStdPropList merge;
  auto* other = new CBoxProp();
  other->members = CBoxStyle::kAllMembers;
  other->lineColor = 9;
  merge.Add(other);
  list.reset(info.createStdPropList(nullptr, false, &merge));
  EXPECT_NE(list->Find(XP_BOX), info.getBoxCtgr()->getXProperty());
  EXPECT_FALSE(list->Find(XP_BOX)->GetMembers() & CBoxStyle::M_LINE_COLOR);
  EXPECT_TRUE(info.getBoxCtgr()->getXProperty()->GetMembers() & CBoxStyle::M_LINE_COLOR);
}

// A busy agent stays the agent; one that goes away is let go even while busy.
TEST_F(PropInfoTest, ABusyAgentIsKeptUntilItIsReleased) {
  AddBox(*agent, 1, 2);
  Select();
  int destroyed = 0;
  XPtr<CFakeAgent> other(new CFakeAgent());
  other->destroyed = &destroyed;
  agent->busy = true;
  agent->objects.clear();
  info.setPropAgent(other.get());
  EXPECT_EQ(info.getPropAgent(), agent.get());
  EXPECT_TRUE(info.getBoxBackground());  // not analysed again
  agent->busy = false;
  info.setPropAgent(other.get());
  EXPECT_EQ(info.getPropAgent(), other.get());
  other->busy = true;
  info.releasePropAgent(agent.get());  // not the agent: nothing happens
  EXPECT_EQ(info.getPropAgent(), other.get());
  info.releasePropAgent(other.get());
  EXPECT_EQ(info.getPropAgent(), nullptr);
  other = nullptr;
  EXPECT_EQ(destroyed, 1);
}

// The global model follows the hub; a private one ignores it.
TEST(PropInfoHubTest, OnlyTheGlobalModelFollowsTheSelection) {
  CTempRegistry registry;
  CTestApp app;
  XPtr<CFakeAgent> agent(new CFakeAgent());
  AddBox(*agent, 1, 2);
  CChange change(agent.get());

  CXPropInfo own;
  own.RegisterIn(&app);
  CXPropInfo* global = CXPropInfo::createGlobalPropInfo(&app);
  EXPECT_EQ(GetGlobalPropInfo(), global);
  EXPECT_TRUE(app.isRegistered(global));
  app.NotifySelectionChanged(&change, nullptr);
  EXPECT_EQ(global->getPropAgent(), agent.get());
  EXPECT_EQ(own.getPropAgent(), nullptr);
  app.NotifySelectionChanged(nullptr, nullptr);  // no change: the agent stays
  EXPECT_EQ(global->getPropAgent(), agent.get());
  app.NotifyDocumentClosed(nullptr);
  EXPECT_EQ(global->getPropAgent(), nullptr);
  EXPECT_EQ(global->getBoxBackground(), nullptr);

  // Changed items are analysed again and shown.
  app.NotifySelectionChanged(&change, nullptr);
  agent->objects[0]->Find(XP_BOX)->SetMembers(CBoxStyle::kAllMembers);
  dynamic_cast<CBoxStyle*>(agent->objects[0]->Find(XP_BOX))->lineColor = 0x654321;
  app.NotifyItemsChanged(nullptr);
  ASSERT_TRUE(global->getBorderColor());
  EXPECT_EQ(global->getBorderColor()->getColor(), 0x654321u);

  CXPropInfo::releaseGlobalPropInfo();
  EXPECT_EQ(GetGlobalPropInfo(), nullptr);
  EXPECT_EQ(agent->steps.size(), 0u);
  own.UnregisterFrom(&app);
}

}  // namespace

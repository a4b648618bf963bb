#pragma once
// One page-sized part of a chart: it starts at its root box and shows the boxes hung under its
// invisible top box, with its own formats, seven sub-titles and a name.
#include <map>
#include <utility>

#include "objects/core/CDataTNamed.h"
#include "orgdata/boxes/CDrawingBind.h"
#include "orgdata/fields/XFieldNotices.h"
#include "vlx/XChart.h"

namespace vlx {

class CAuxLine;
class CPosition;

class CSubChart : public XChSubChart, public CDataTNamed, public CDrawingBind, public XFieldNotices {
public:
  static constexpr LONG kCurrentValue = 12, kShadowValue = 26, kBackgroundValue = 42, kBoxFmtValue = 58;
  static constexpr LONG kFlagsValue = 68, kPointValue = 89, kRootValue = -52;
  static constexpr LONG kSubTitles = 7;
  static constexpr DWORD kFormatChanged = 0x4, kValueChanged = 0x20;

  CSubChart(CDataUnknown* owner, LONG key);
  ~CSubChart() override;

  // XChSubChart
  LONGLONG GetKey64() override { return m_key64; }
  LONG GetId() override { return m_key; }
  void EnumSubTitles(XIterator** subTitles) override;
  bool GetSubTitle(LONG id, XChSubTitle** subTitle) override;
  bool GetBoxStyle(CBoxStyle& style) override;
  bool GetShadowStyle(CShadowStyle& style) override;
  bool GetSubChartStyle(CSubChartStyle& style) override;
  LONG GetHierarchy(XChHierarchy** hierarchy) override;
  LONG GetScenario(XChScenario** scenario) override;
  LONG GetChart(XChart** chart) override;
  bool GetShownParent(XChSubChart** parent, XChPosition** link) override { return GetParent(parent, link); }
  bool GetShownRoot(XChPosition** root) override { return GetRootBox(root); }
  bool GetParent(XChSubChart** parent, XChPosition** link) override;
  bool GetRootBox(XChPosition** root) override;
  bool EnumChildSubCharts(XIterator** subCharts) override { return childSubCharts(false, subCharts); }
  bool EnumChildSubChartsAlt(XIterator** subCharts) override { return childSubCharts(true, subCharts); }
  void EnumAuxLines(XIterator** lines) override;
  void EnumChartDrawings(XIterator** drawings) override;
  void EnumBoundDrawings(XIterator** drawings) override;
  void EnumDrawings(XIterator** drawings) override;
  void CreateDrawing(XChDrawing** drawing, LONG content) override;
  bool HasName() override { return CDataTNamed::HasName(); }
  LONG GetMaxLevel() override;
  bool SetPoint(double x, double y) override;
  void ForEachBox(XPositionCallback callback, void* context, bool onlyKinds2To4, bool secondOrder) override;
  CPosition* GetTopBox() override;
  CPosition* GetTopPosition() override { return GetTopBox(); }
  bool IsEmpty() override;

  // The data object
  LONG GetClassId() override { return kSubChartClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  // A text names the object, announced like every stored change; any other value clears the name.
  void SetValue(const XVariant& value) override {
    SetValueById(kNameValue, value.Tag() == XVariant::kText ? value.GetText() : nullptr, 0);
  }
  using CDataUnknown::GetValue;
  void AcceptKeyValue(LONG value) override;
  bool Attach() override;
  void DropKey() override;
  // Once a copy, a paste or a reader has filled it: a split-off sub-chart that starts at no box of
  // its chart is one that no box opens, that nothing can show or save, and it goes.
  void FinishFill();
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  // Field definitions and profiles reach every box of the tree, a box before its children.
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  // XFieldNotices: passed unchanged to every box of the tree in the same order.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) override;
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldOptionChanging(XDataUnknown* fieldDef) override;
  void OnFieldOptionChanged(XDataUnknown* fieldDef) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  std::pair<double, double> GetPoint() const { return m_point; }
  DWORD GetFlags() const { return m_flags; }

private:
  using Held = XPtr<CDataUnknown>;

  XProject* project() const { return m_pFactory ? m_pFactory->GetProject() : nullptr; }
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  XChart* chart() const;
  void announce(DWORD code);
  void takeDefaultName();
  void createParts();
  void takeDesignFormats();
  XPtr<CDataUnknown> designItem(LONG kind) const;
  bool boundHere(vlx::XObj* drawing);
  bool readFromDesign(XProperty* property, LONG variant);
  void normaliseDesignBackground(CDataUnknown* item);
  void writeToDesign(XProperty* property);
  void writeToSubCharts(XProperty* property);
  bool readOwn(XProperty* property, LONG variant);
  void writeOwn(XProperty* property);
  void attachToBox();
  void copyFromParent(XChPosition* box);
  LONG setRoot(CDataUnknown* box, bool detach);
  void refile(LONG id);
  void setUpTopBox();
  void takeConnectors(CPosition* top, CPosition* from);
  void addStandIn(CPosition* top, LONG id);
  void emptyTopBox();
  void announceRootChange(CDataUnknown* box);
  LONG setReference(LONG valueId, Held& place, LONG classId, const void* data);
  bool childSubCharts(bool second, XIterator** out);
  bool showsEnds(CAuxLine* line);
  void deleteAll(LONG classId);
  template <class F>
  void tellBoxes(F&& tell);

  LONGLONG m_key64;
  std::map<LONG, Held> m_subTitles;
  DWORD m_flags = 0;
  std::pair<double, double> m_point{0.0, 0.0};
  Held m_boxFmt;
  Held m_background;
  Held m_shadow;
  Held m_topBox;
  Held m_rootBox;
};

}  // namespace vlx

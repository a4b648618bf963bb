#pragma once
// `hierarchy`: the boxes of the document's chart as `position` and `group` elements under
// `company`. The reader first reads the elements into a tree of records, then builds the boxes.
#include <string>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPosLayout.h"
#include "document/CXml.h"
#include "vlx/XPtr.h"

class XChPosition;

namespace ZT4_WRITE {

class MarkupWriteContext;

// The company and every box below the top of the chart's main sub-chart.
bool WriteHierarchy(MarkupWriteContext& context);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

class CBox;
class CSub;
class CBrn;
class CSpc;
class CLbl;
class CPrs;

class CPos final : public CXml, public CPropT<CPosLayout, XP_POS_LAYOUT> {
public:
  static constexpr LONG kCoBox = 1, kBox = 4, kGroup = 6, kCoManagerStyle = 20;

  using CXml::CXml;
  void Read(CReadContext& context);
  void Build(CReadContext& context, XChPosition* position);

  const std::string& Type() const { return m_type; }
  LONG Kind() const { return m_kind; }
  std::vector<XPtr<CPos>>& Children() { return m_children; }
  // The box built for the record; none before the hierarchy is built.
  XChPosition* Built() const { return m_position; }

private:
  void readBoxView(CReadContext& context);
  void buildChild(CReadContext& context, CPos& child, XChPosition* parent);
  XChPosition* buildCoManagers(CReadContext& context, XChPosition* position, const CPos& group);
  void buildCoBox(CReadContext& context, XChPosition* position, XChPosition* holder);
  void completeBox(CReadContext& context, XChPosition* position);
  void setPersonValues(CReadContext& context, XChPosition* position);
  void applyValueStyles(CReadContext& context, XChPosition* position);
  XProperty* layoutShown(CReadContext& context);
  void applyBranch(CReadContext& context, XChPosition* position);
  void finish(CReadContext& context, XChPosition* position);

  std::string m_type = "box";
  LONG m_kind = kBox;
  bool m_break = false;
  bool m_coManagers = false;  // the box's co-managers were built from a group of the element
  XPtr<CBox> m_box;
  XPtr<CSub> m_chart;
  XPtr<CPrs> m_person;
  XPtr<CLbl> m_layout;
  XPtr<CBrn> m_branch;
  XPtr<CSpc> m_space;
  std::vector<XPtr<CPos>> m_children;
  XChPosition* m_position = nullptr;  // the box built for the record; the project owns it
};

// Reads the tree of records and builds the boxes under the top of the sub-chart read into.
void ReadHierarchy(CReadContext& context);

}  // namespace ZT4

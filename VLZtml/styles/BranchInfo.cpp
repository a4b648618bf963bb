#include "styles/BranchInfo.h"

#include <memory>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CPosLayout.h"
#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "values/MarkupKeywords.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"

namespace {

constexpr ZT4::Keyword kStyles[] = {
    {"tree", 0},           {"stagger_tree", 3},    {"two_columns", 6},      {"two_columns_tree", 7},
    {"four_columns", 8},   {"four_columns_tree", 9}, {"one_column", 10},      {"one_column_left", 11},
    {"one_column_center", 12}, {"one_column_center_left", 13}, {"list", 14}, {"list_left", 15},
    {"box_center", 16},    {"box_right", 17},      {"box_left", 18},        {"superior_box", 19},
    {"comanagers", 20},    {"one_column_assistants", 21}, {"one_column_left_assistants", 53},
    {"two_column_assistants", 85}, {"superior_box_assistants", 117}, {"horiz_right_assistants", 149},
    {"horiz_left_assistants", 181}, {"horiz_center_assistants", 213}, {"box_assistants", 245},
};

// Trees and staggered trees carry their alignment in the code; 23 and 24 are one-column codes too.
LONG writtenCode(LONG code) {
  switch (code) {
    case 1:
    case 2: return 0;
    case 4:
    case 5: return 3;
    case 23: return 10;
    case 24: return 11;
    default: return code;
  }
}

void connectorLine(XChPosition* position, LONG id, CLineStyle& line, CShadowStyle& shadow) {
  XPtr<XChConnector> connector;
  if (!position->GetConnector(id, &connector) || !connector) return;
  XPropAuto<CPropT<CLineStyle, XP_LINE>> lineProp(0x7F);
  XPropAuto<CPropT<CShadowStyle, XP_LINE_SHADOW>> shadowProp(0x3F);
  if (GetObjectProp(connector.get(), &lineProp)) line = lineProp;
  if (GetObjectProp(connector.get(), &shadowProp)) shadow = shadowProp;
}

}  // namespace

namespace ZT4_WRITE {

ChCopBranchInfo::ChCopBranchInfo(XChPosition* position) {
  CPosLayout layout;
  if (position->GetPosLayout(layout, 1) && !(position->GetFlags(1) & (1u << 20))) m_boxDisplacement = layout.boxDisplacement;
  CBranchLayout branch;
  if (position->GetBranchLayout(branch)) {
    m_displacement = branch.displacement;
    m_style = branch.style;
    if (m_style == 1 || m_style == 4) m_align = 2;
    if (m_style == 2 || m_style == 5) m_align = 0;
  }
  connectorLine(position, 1, m_in, m_inShadow);
  connectorLine(position, 0, m_out, m_outShadow);
}

bool ChCopBranchInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopBranchInfo*>(&other);
  return o && o->m_style == m_style && o->m_align == m_align && IsNearlyEqualPair(o->m_displacement, m_displacement) &&
         IsNearlyEqualPair(o->m_boxDisplacement, m_boxDisplacement) && o->m_in.IsEqual(m_in) && o->m_out.IsEqual(m_out) &&
         o->m_inShadow.IsEqual(m_inShadow) && o->m_outShadow.IsEqual(m_outShadow);
}

bool ChCopBranchInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "branchInfo", indent);
  context.SetAttribute(element, "style", ZT4::WordOf(kStyles, writtenCode(m_style), "four_columns"));
  context.SetAttribute(element, "align", m_align == 0 ? "left" : m_align == 2 ? "right" : "center");
  for (auto [name, values] : {std::pair{"displacement", m_displacement}, {"boxDisplacement", m_boxDisplacement}}) {
    xmlNodePtr child = context.CreateElement(name);
    context.SetRealAttribute(child, "x", values.first);
    context.SetRealAttribute(child, "y", values.second);
    xmlAddChild(element, child);
  }
  const std::string in = context.LineRecord(m_in, m_inShadow).GetId();
  const std::string out = context.LineRecord(m_out, m_outShadow).GetId();
  context.SetAttribute(element, "inConnectorRef", in);
  context.SetAttribute(element, "outConnectorRef", out);
  context.SetAttribute(element, "pipeConnectorRef", out);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CBrn::Read(CStyleReadContext& context) {
  CBrn* fallback = context.branches.Default();
  if (fallback == this) fallback = nullptr;
  m_in = m_out = m_pipe = fallback ? nullptr : context.lines.Default();
  if (fallback) {
    m_in = fallback->m_in;
    m_out = fallback->m_out;
    m_pipe = fallback->m_pipe;
  }
  if (!Node()) {
    branchOption = 21;
    style = 0;
    displacement = {0, 0};
    members = 7;
    return;
  }
  std::string word;
  if (context.ReadKeyword(Node(), "@style", word)) {
    LONG code = 0;
    style = ValueOf(kStyles, word, code) ? code : 0;
    members |= M_STYLE;
  }
  if (context.ReadKeyword(Node(), "@align", word) && (style == 0 || style == 3)) {
    const LONG base = style;
    if (word == "left") style = base + 2;
    else if (word == "right") style = base + 1;
    else if (word == "center") style = base;
  }
  displacement = {0, 0};
  context.ReadRealAttribute(Node(), "ztml:displacement/@x", displacement.first);
  context.ReadRealAttribute(Node(), "ztml:displacement/@y", displacement.second);
  members |= M_DISPLACEMENT;
  context.ReadRealAttribute(Node(), "ztml:boxDisplacement/@x", m_boxDisplacement.first);
  context.ReadRealAttribute(Node(), "ztml:boxDisplacement/@y", m_boxDisplacement.second);
  for (auto [path, line] : {std::pair{"@inConnectorRef", std::addressof(m_in)}, {"@outConnectorRef", std::addressof(m_out)},
                            {"@pipeConnectorRef", std::addressof(m_pipe)}})
    if (context.SelectFirst(Node(), path)) *line = context.Ref(context.lines, Node(), path, true);
  if (fallback) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4

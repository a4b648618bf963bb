#include "sections/Hierarchy.h"

#include <algorithm>

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "vlx/XChDrawing.h"
#include "sections/CReadContext.h"
#include "document/CWholeTreeScope.h"
#include "sections/MarkupWriteContext.h"
#include "styles/ChartInfo.h"
#include "sections/People.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

// Kinds of the boxes below a box with co-managers: the co-managers, and the co-box that holds the
// subordinates they share.
constexpr LONG kCoBox = ZT4::CPos::kCoBox, kCoManager = 2;

}  // namespace

namespace ZT4_WRITE {

namespace {

bool writeChildren(MarkupWriteContext& context, XChPosition* position, xmlNodePtr parent, const std::string& indent);

bool isAssistantsGroup(XChPosition* parent, XChPosition* group) {
  XPtr<XChPosition> assistants;
  return parent->GetAssistantsGroup(&assistants) && assistants.get() == group;
}

void writeBoxView(MarkupWriteContext& context, XChPosition* position, xmlNodePtr element) {
  xmlNodePtr view = context.CreateElement("boxView");
  xmlAddChild(element, view);
  const DWORD own = position->GetFlags(0);
  const DWORD effective = position->GetFlags(1);
  if (own & CPosLayout::F_COLLAPSED) context.SetAttribute(view, "collapseAt", "true");
  // Seen through the chart's other list: the whole tree is shown while the hierarchy is written.
  XPtr<XChSubChart> opened;
  XPtr<XChPosition> openedTop;
  if (position->FindOpenedSubChart(&opened, &openedTop)) {
    context.SetAttribute(view, "breakAt", "true");
    if (opened) context.SetAttribute(view, "chartInfoRef", context.ChartRecord(opened.get(), openedTop.get()).GetId());
  }
  if (own & CPosLayout::F_HIDDEN) context.SetAttribute(view, "hidden", "true");
  if (own & CPosLayout::F_PICTURE_HIDDEN) context.SetAttribute(view, "pictureHidden", "true");
  if (!(effective & CPosLayout::F_AUTO_WIDTH)) context.SetAttribute(view, "autoWidth", "false");
  if (!(effective & CPosLayout::F_AUTO_HEIGHT)) context.SetAttribute(view, "autoHeight", "false");
  CBoxStyle box;
  CShadowStyle shadow;
  if (position->GetBoxStyle(box, 1) && position->GetShadowStyle(shadow, 1))
    context.SetAttribute(view, "boxInfoRef", context.BoxRecord(box, shadow).GetId());
  XPtr<vlxl6::ILSBoxLayout> layout;
  if (position->GetL6BoxLayout(&layout, 1) && layout)
    context.SetAttribute(view, "boxLayoutRef", context.Layouts().FindOrAdd(ChCopLayoutInfo(layout.get())).GetId());
}

// The branch record always, the space record when the position has a spacing of its own.
void writeBranchAndSpace(MarkupWriteContext& context, XChPosition* position, xmlNodePtr element, bool withMinSize) {
  context.SetAttribute(element, "branchInfoRef", context.Records().branches.FindOrAdd(ChCopBranchInfo(position)).GetId());
  CSpacingStyle spacing;
  if (!position->GetSpacingStyle(spacing, 0)) return;
  CPosLayout layout;
  const std::pair<double, double> minSize =
      withMinSize && position->GetPosLayout(layout, 1) ? layout.minSize : std::pair<double, double>{0, 0};
  context.SetAttribute(element, "spaceInfoRef", context.Records().spaces.FindOrAdd(ChCopSpaceInfo(spacing, minSize)).GetId());
}

bool writePosition(MarkupWriteContext& context, XChPosition* position, xmlNodePtr parent, const std::string& indent) {
  xmlNodePtr element = context.AddChild(parent, "position", indent);
  const LONG number = context.NextRecordNumber();
  // A co-box shows nobody, and a reader takes no person from it: a person written for it would
  // only be read as one more person of nobody's box.
  const bool coBox = position->GetKind() == kCoBox;
  if (!coBox) {
    WritePerson(context, position, number);
    context.SetAttribute(element, "personRef", "person_" + std::to_string(number));
  }
  context.PositionRecords()[position->GetId()] = number;
  context.SetRecordId(element);
  if (coBox) context.SetAttribute(element, "type", "cobox");
  writeBranchAndSpace(context, position, element, true);
  writeBoxView(context, position, element);
  return writeChildren(context, position, element, indent + ZT4::kIndent);
}

bool writeGroup(MarkupWriteContext& context, XChPosition* parent, XChPosition* group, xmlNodePtr into,
                const std::string& indent) {
  xmlNodePtr element = context.AddChild(into, "group", indent);
  context.SetRecordId(element);
  context.SetAttribute(element, "type", isAssistantsGroup(parent, group) ? "assistants" : "department");
  writeBranchAndSpace(context, group, element, false);
  return writeChildren(context, group, element, indent + ZT4::kIndent);
}

// The co-managers go into one group, which takes the branch and spacing of their co-box; the
// co-box, which holds the subordinates they share, follows the group.
bool writeCoManagers(MarkupWriteContext& context, const std::vector<XPtr<XChPosition>>& children, xmlNodePtr parent,
                     const std::string& indent) {
  xmlNodePtr group = context.AddChild(parent, "group", indent);
  context.SetRecordId(group);
  context.SetAttribute(group, "type", "comanagers");
  XChPosition* coBox = nullptr;
  for (const XPtr<XChPosition>& child : children) {
    if (child->GetKind() == kCoBox && !coBox) coBox = child.get();
    if (child->GetKind() == kCoManager && !writePosition(context, child.get(), group, indent + ZT4::kIndent)) return false;
  }
  context.AppendBreak(group, indent);
  if (!coBox) return true;
  writeBranchAndSpace(context, coBox, group, false);
  return writePosition(context, coBox, parent, indent);
}

// The boxes below the position; its co-managers and their co-box where the first of them stands.
bool writeMembers(MarkupWriteContext& context, XChPosition* position, xmlNodePtr parent, const std::string& indent) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> all;
  position->EnumChildrenAll(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item) && item;)
    if (auto* child = dynamic_cast<XChPosition*>(item.get())) children.emplace_back(child);
  bool coManagersWritten = false;
  for (const XPtr<XChPosition>& child : children) {
    bool written = true;
    switch (child->GetKind()) {
      case kCoBox:
      case kCoManager:
        if (!coManagersWritten) written = writeCoManagers(context, children, parent, indent);
        coManagersWritten = true;
        break;
      case 3:
      case 4: written = writePosition(context, child.get(), parent, indent); break;
      case ZT4::CPos::kGroup: written = writeGroup(context, position, child.get(), parent, indent); break;
      default: break;
    }
    if (!written) return false;
  }
  return true;
}

bool writeChildren(MarkupWriteContext& context, XChPosition* position, xmlNodePtr parent, const std::string& indent) {
  if (!writeMembers(context, position, parent, indent)) return false;
  context.AppendBreak(parent, indent.substr(0, indent.size() - 2));
  return true;
}

XPtr<XChart> firstChart(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&subChart) || !subChart || subChart->GetChart(&chart) < 0) return nullptr;
  return chart;
}

}  // namespace

// The boxes below a sub-chart break are written under the box that opens it, where the chart keeps them.
bool WriteHierarchy(MarkupWriteContext& context) {
  const XPtr<XChart> chart = firstChart(context.Project());
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  const ZT4::CWholeTreeScope whole(tree);
  XChPosition* top = tree ? tree->GetRootPosition() : nullptr;
  if (!top) return false;
  xmlNodePtr company = context.AddChild(context.Section().hierarchy, "company", ZT4::kIndent);
  XPtr<XChSubChart> root;
  if (context.Project()->GetFirstSubChart(&root) && root)
    context.SetAttribute(company, "defaultInfoRef", context.ChartRecord(root.get(), top).GetId());
  return writeChildren(context, top, company, std::string(ZT4::kIndent) + ZT4::kIndent);
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

constexpr char kChildren[] = "ztml:group|ztml:position";

// The box's first child of the kind; no reference added.
XChPosition* childOfKind(XChPosition* position, LONG kind) {
  XPtr<XIterator> children;
  position->EnumChildrenAll(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item) && item;)
    if (auto* child = dynamic_cast<XChPosition*>(item.get()); child && child->GetKind() == kind) return child;
  return nullptr;
}

// Reads the element and its subtree into a record; none for an element skipped.
XPtr<CPos> readTree(CReadContext& context, xmlNodePtr node) {
  CString id;
  context.ReadChildText(node, "@id", id);
  XPtr<CPos> record(new CPos(node));
  if (!context.positions.Register(ToUtf8(id.str()), record.get())) return nullptr;
  record->Read(context);
  return record;
}

// A co-box joins the co-manager group before it, else the parent's first child, at the front.
void attachCoBox(CPos& parent, const XPtr<CPos>& coBox) {
  auto& children = parent.Children();
  auto group = std::find_if(children.rbegin(), children.rend(), [](const XPtr<CPos>& child) { return child->Type() == "comanagers"; });
  CPos* holder = group != children.rend() ? group->get() : children.empty() ? nullptr : children.front().get();
  if (holder) holder->Children().insert(holder->Children().begin(), coBox);
}

// Assistants go first among their parent's children; a group without members is dropped.
void attach(CPos& parent, const XPtr<CPos>& child) {
  if (child->Kind() == CPos::kGroup && child->Children().empty()) return;
  if (child->Kind() == CPos::kCoBox) return attachCoBox(parent, child);
  auto& children = parent.Children();
  if (child->Type() == "assistants") children.insert(children.begin(), child);
  else children.push_back(child);
}

}  // namespace

void CPos::Read(CReadContext& context) {
  std::string word;
  if (context.ReadKeyword(Node(), "@type", word)) {
    m_type = word;
    if (word == "department" || word == "comanagers" || word == "assistants") m_kind = kGroup;
    if (word == "cobox") m_kind = kCoBox;
  }
  m_branch = context.Ref(context.branches, Node(), "@branchInfoRef", true);
  m_space = context.Ref(context.spaces, Node(), "@spaceInfoRef", true);
  if (m_kind != kGroup) readBoxView(context);
  for (xmlNodePtr node : context.Select(Node(), kChildren))
    if (XPtr<CPos> child = readTree(context, node)) attach(*this, child);
}

void CPos::readBoxView(CReadContext& context) {
  std::string word;
  auto flag = [&](const char* path, DWORD bit, bool whenTrue) {
    const bool present = context.ReadKeyword(Node(), path, word);
    if (whenTrue ? (present && word == "true") : !(present && word == "false")) flags |= bit;
  };
  flag("ztml:boxView/@collapseAt", F_COLLAPSED, true);
  m_break = context.ReadKeyword(Node(), "ztml:boxView/@breakAt", word) && word == "true";
  if (m_break) m_chart = context.Ref(context.charts, Node(), "ztml:boxView/@chartInfoRef", true);
  if (m_kind != kBox) return;
  flag("ztml:boxView/@hidden", F_HIDDEN, true);
  flag("ztml:boxView/@pictureHidden", F_PICTURE_HIDDEN, true);
  flag("ztml:boxView/@autoWidth", F_AUTO_WIDTH, false);
  flag("ztml:boxView/@autoHeight", F_AUTO_HEIGHT, false);
  members = M_HIDDEN | M_PICTURE_HIDDEN | M_AUTO_WIDTH | M_AUTO_HEIGHT | M_COLLAPSED;
  m_person = context.Ref(context.people, Node(), "@personRef", true);
  m_box = context.Ref(context.boxes, Node(), "ztml:boxView/@boxInfoRef", true);
  m_layout = context.Ref(context.layouts, Node(), "ztml:boxView/@boxLayoutRef", true);
}

void CPos::setPersonValues(CReadContext& context, XChPosition* position) {
  if (!m_person || !m_person->Person()) return;
  XPtr<XChOffice> office;
  if (position->GetOffice(&office) && office) context.AssignObject(m_person->Person(), office.get());
  for (const auto& [fieldDef, text] : m_person->BoxValues()) {
    XPtr<XChField> field;
    if (position->GetField(fieldDef, &field) && field) context.Assign(text.GetString(), field.get());
  }
}

// Each value the person record styles: a picture its fit, any other value its text style and shadow.
void CPos::applyValueStyles(CReadContext& context, XChPosition* position) {
  for (const auto& [fieldDef, id] : m_person->ValueStyles()) {
    XPtr<XChField> field;
    if (!position->GetField(fieldDef, &field) || !field) continue;
    if (field->GetType() == eftPicture) {
      if (CPht* photo = context.photos.Get(id, false)) photo->ApplyTo(context, field.get());
      continue;
    }
    CTxt* text = context.texts.Get(id, false);
    if (!text) continue;
    context.Apply(text, field.get());
    if (CShd* shadow = text->Shadow()) {
      shadow->SetKind(XP_TEXT_SHADOW);
      context.Apply(shadow, field.get());
    }
  }
}

// The box's layout, showing the labels of the fields whose values name a text record that shows them.
XProperty* CPos::layoutShown(CReadContext& context) {
  std::set<LONG> labelled;
  if (m_person)
    for (const auto& [fieldDef, id] : m_person->ValueStyles())
      if (CTxt* text = context.texts.Get(id, false); text && text->ShowLabel()) labelled.insert(fieldDef);
  return m_layout->ShowingLabels(labelled);
}

void CPos::completeBox(CReadContext& context, XChPosition* position) {
  if (m_space) minSize = m_space->MinSize();
  if (m_branch) boxDisplacement = m_branch->BoxDisplacement();
  members |= M_MIN_SIZE | M_BOX_DISPLACEMENT;
  context.Apply(this, position);
  if (m_layout) context.Apply(layoutShown(context), position);
  setPersonValues(context, position);
  if (m_person) applyValueStyles(context, position);
  if (m_box) {
    context.Apply(m_box.get(), position);
    if (CShd* shadow = m_box->Shadow()) {
      shadow->SetKind(XP_BOX_SHADOW);
      context.Apply(shadow, position);
    }
  }
}

void CPos::buildChild(CReadContext& context, CPos& child, XChPosition* parent) {
  XPtr<XChPosition> made;
  if (child.Kind() == kGroup) parent->CreateGroup(&made, child.Type() == "assistants");
  else parent->InsertSubordinate(&made, -1, false);
  if (!made) return;
  if (child.Kind() != kGroup) child.completeBox(context, made.get());
  child.Build(context, made.get());
}

// The branch's layout, spacing and connector lines go onto the box built for the record.
void CPos::applyBranch(CReadContext& context, XChPosition* position) {
  // An assistants group keeps an assistants arrangement whatever branch record it names.
  const bool keepsAssistants = m_type == "assistants" && m_branch && (m_branch->style & 0x1F) != 21;
  if (m_branch && !keepsAssistants && !(position->GetFlags(0) & 0x08)) {
    XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> branch(0);
    branch.CopyFrom(*m_branch);
    branch.SetMembers(m_branch->GetMembers() & ~CBranchLayout::M_BRANCH_OPTION);
    // A box whose co-managers were built keeps their arrangement, whatever branch record it names.
    if (m_coManagers) branch.style = kCoManagerStyle;
    context.Apply(&branch, position);
  }
  if (m_space) context.Apply(m_space.get(), position);
  XPtr<XIterator> connectors;
  position->EnumConnectors(&connectors);
  for (XPtr<vlx::XObj> item; m_branch && connectors && connectors->GetNext(&item) && item;) {
    auto* connector = dynamic_cast<XChConnector*>(item.get());
    CLin* line = connector ? m_branch->Connector(connector->GetId()) : nullptr;
    if (!line) continue;
    context.Apply(line, connector);
    if (CShd* shadow = line->Shadow()) {
      shadow->SetKind(XP_LINE_SHADOW);
      context.Apply(shadow, connector);
    }
  }
}

// The co-managers become the box's children first, then take the co-manager arrangement. The
// boxes they share are built below the first of them: the chart files a co-manager's subordinates
// into the co-box the co-managers share, which then takes the co-box record's branch.
XChPosition* CPos::buildCoManagers(CReadContext& context, XChPosition* position, const CPos& group) {
  CPos* coBox = nullptr;
  for (const XPtr<CPos>& member : group.m_children) {
    if (member->Kind() == kCoBox) coBox = member.get();
    else if (member->Kind() != kGroup) buildChild(context, *member, position);
  }
  XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> arrangement(CBranchLayout::M_STYLE);
  arrangement.style = kCoManagerStyle;
  context.Apply(&arrangement, position);
  XChPosition* holder = childOfKind(position, kCoManager);
  if (!holder) return position;
  if (coBox) coBox->buildCoBox(context, position, holder);
  return holder;
}

void CPos::buildCoBox(CReadContext& context, XChPosition* position, XChPosition* holder) {
  for (const XPtr<CPos>& child : m_children) buildChild(context, *child, holder);
  m_position = childOfKind(position, kCoBox);
  if (m_position) finish(context, m_position);
}

void CPos::Build(CReadContext& context, XChPosition* position) {
  m_position = position;
  XChPosition* holder = position;
  const CPos* coManagers = nullptr;
  for (const XPtr<CPos>& child : m_children)
    if (child->Type() == "comanagers" && !coManagers && m_kind != kGroup) coManagers = child.get();
  m_coManagers = coManagers != nullptr;
  if (coManagers) holder = buildCoManagers(context, position, *coManagers);
  for (const XPtr<CPos>& child : m_children)
    if (child.get() != coManagers) buildChild(context, *child, holder);
  finish(context, position);
}

// The branch and the sub-chart break go on once the boxes below are built.
void CPos::finish(CReadContext& context, XChPosition* position) {
  if (Node()) applyBranch(context, position);
  if (m_break && m_kind != kGroup) {
    XPtr<XChSubChart> opened;
    position->CreateSubChart(&opened, true);
    if (opened && m_chart) m_chart->ApplyTo(context, opened.get());
  }
}

void ReadHierarchy(CReadContext& context) {
  XPtr<CPos> company(new CPos(nullptr));
  for (xmlNodePtr node : context.Select(nullptr, "/ztml:chart/ztml:hierarchy/ztml:company/ztml:group|"
                                                 "/ztml:chart/ztml:hierarchy/ztml:company/ztml:position"))
    if (XPtr<CPos> child = readTree(context, node)) attach(*company, child);
  if (XChPosition* top = context.Top()) company->Build(context, top);
  if (CSub* chart = context.RootChart(); chart && context.SubChart()) chart->ApplyTo(context, context.SubChart());
}

}  // namespace ZT4

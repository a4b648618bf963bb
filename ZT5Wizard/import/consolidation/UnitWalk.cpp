// The OrgTree's units: each box of a person kind names a unit and, through its fields, the unit's
// chart file; the walk opens the files and merges their fields on the way.
#include <utility>

#include "import/consolidation/BoxFieldValues.h"
#include "import/consolidation/CollaborationUtilImpl.h"
#include "import/consolidation/ConsolidationTexts.h"
#include "platform/ui/MessageBox.h"

using namespace consolidation;

bool _CollaborationUtil::UnitText(XChPosition* box, CString& text) {
  const CString wanted = Text(m_useOrgTree ? IDS_LOCATION : IDS_ORGUNIT);
  const std::vector<TFieldValue> shown = FieldValues(box);
  for (const TFieldValue& field : shown)
    if (field.name == wanted) {
      text = field.value.GetText();
      return true;
    }
  const size_t fallback = m_useOrgTree ? 1 : 0;
  if (shown.size() > fallback) {
    text = shown[fallback].value.GetText();
    return false;
  }
  m_error = TextWith(IDS_FIELD_NOT_IN_ORGTREE, {wanted});
  m_errorLog += m_error;
  m_errorOccurred = m_stopRequested = true;
  Report(m_error, 0);
  return false;
}

void _CollaborationUtil::VisitUnit(XChPosition* box, CUnitNode& node) {
  const bool found = UnitText(box, node.text);
  if (m_stopRequested) return;
  const bool located = m_useOrgTree && found;
  const CString path = m_useOrgTree ? node.text : m_chartDirectory + node.text + u".ztx";
  if (!OpenSourceFile(node.project, path, !located)) {
    m_errorOccurred = true;
    if (m_stopRequested) return;
  }
  if (!node.project) return;
  if (!m_ignoreFields || !m_firstMerged) {
    MergeFields(node.project.get());
    m_firstMerged = true;
  } else if (m_silent && m_callback) {
    ReportMissingFields(node.project.get(), path);
  }
}

void _CollaborationUtil::WalkUnits(XChPosition* root, CUnitNode& tree) {
  if (!root) return;
  tree.noFile = true;
  std::vector<std::pair<XChPosition*, CUnitNode*>> pending;
  // The stack holds the boxes to visit with their nodes, the next one on top; the boxes stay
  // alive in the OrgTree project meanwhile.
  std::vector<XPtr<XChPosition>> keep;
  const auto pushLower = [&](XChPosition* box, CUnitNode& node) {
    const std::vector<TLowerBox> lower = LowerBoxes(box);
    while (node.children.size() < lower.size()) node.children.push_back(std::make_unique<CUnitNode>());
    for (size_t i = lower.size(); i-- > 0;) {
      keep.push_back(lower[i].box);
      pending.emplace_back(lower[i].box.get(), node.children[i].get());
    }
  };
  pushLower(root, tree);
  while (!pending.empty() && !m_stopRequested) {
    auto [box, node] = pending.back();
    pending.pop_back();
    if (IsPersonBox(box)) VisitUnit(box, *node);
    else node->noFile = true;
    if (m_stopRequested) return;
    pushLower(box, *node);
  }
}

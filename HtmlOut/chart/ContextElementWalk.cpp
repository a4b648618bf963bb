// The walk over the chart's boxes for one page: each box in a group of its own with its shadow,
// fill, outline, hit-test rectangle, content, decorations and the data the page scripts read,
// and each node's connector lines.
#include <cmath>

#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

// Whether the pass writes the node: 2 the free-form boxes, 3 the others, 4 all, 1 none.
bool IsWrittenInPass(int pass, const CZTGroupBox& node) {
  if (pass == 1) return false;
  if (pass == 2) return node.IsFreeFormOrChild();
  if (pass == 3) return !node.IsFreeFormOrChild();
  return true;
}

}  // namespace

CZTBoxStyle CHtmlChartContext::WalkBoxStyle(CZTBox& box) const {
  CZTBoxStyle style(&box, false);
  style.offsetHorizontal = std::abs(style.offsetHorizontal);
  style.offsetVertical = std::abs(style.offsetVertical);
  // A shaped box without a fill of its own shows its sub-chart's, else the chart's.
  if (style.GetBoxShape() != SHAPE_RECTANGLE && (style.background.style & 0x3F) == CBackground::STYLE_NONE) {
    XPtr<XChSubChart> subChart;
    CBoxStyle own(CBoxStyle::M_BACKGROUND);
    if (box.GetXPosition()->GetSubChart(&subChart) && subChart && subChart->GetBoxStyle(own) &&
        (own.background.style & 0x3F) != CBackground::STYLE_NONE) {
      style.background = own.background;
    } else if (const CBackground chart = CZTBoxStyle(m_chart).background;
               (chart.style & 0x3F) != CBackground::STYLE_NONE) {
      style.background = chart;
    } else {
      style.background = MasterPageChartFill();
    }
  }
  // The layout's hints: a border only where it asks for one, a fill only where it keeps one.
  style.SetDecorated(box.GetBoxBorder() == 1);
  style.EnableBackground(box.BoxIsFilled());
  return style;
}

CBackground CHtmlChartContext::MasterPageChartFill() const {
  XProject* project = m_chart ? m_chart->GetXProject() : nullptr;
  const LONG was = project ? project->SetMode(kMasterPageMode) : 0;
  const CBackground fill = CZTBoxStyle(m_chart).background;
  if (project) project->SetMode(was);
  return fill;
}

bool CHtmlChartContext::WriteBoxNode(CString& out, CZTBox& box, bool shadowMode) {
  const CZTBoxStyle style = WalkBoxStyle(box);
  CDRect rect(box.GetPosition(), box.GetAdjustedSize());
  CDRect border = box.GetBorderRect(false);
  ToPageRect(rect);
  ToPageRect(border);
  CString piece;
  if (shadowMode) {
    WriteBoxShadow(piece, style, border, false);
    out += piece;
    return true;
  }
  OpenBoxGroup(piece, rect, box);
  out += piece;
  if (!WriteFill(piece, &style, border, nullptr)) return false;
  out += piece;
  WriteBoxStyleOutline(piece, style, border, false);
  out += piece;
  const CString group = FormatGroupId(box.GetXPosition());
  if (IsInteractive() && !box.IsIntermediate())
    out += u"\t<rect id='" + group + u"_HitTestRect' " + RectAttributes(rect) + u" fill='#009000' fill-opacity='0'/>\n";
  if (!box.IsSmallBox() && box.GetBoxLayoutInfo()) {
    WriteBoxContent(piece, box.GetBoxLayoutInfo(), false);
    out += piece;
  }
  if (box.IsIntermediate()) {
    WriteIntermediateMark(piece, box.GetBoxBorder() == 1 ? style.GetBoxShape() : SHAPE_RECTANGLE, rect);
    out += piece;
  }
  if (box.IsDownDrill() || box.IsUpDrill()) {
    WriteSubChartArrows(piece, box);
    out += piece;
  }
  if (box.IsDotReport()) WriteDottedLineReports(out, box);
  CloseBoxGroup(out, box);
  return true;
}

void CHtmlChartContext::CloseBoxGroup(CString& out, CZTBox& box) {
  if (!box.IsIntermediate()) {
    CString data;
    WriteBoxProfileData(data, box);
    out += data;
  }
  SetOriginShift(false);
  out += u"</g>\n";
}

bool CHtmlChartContext::WriteElementTree(CString& out, CZTGroupBox* node, bool shadowMode) {
  out.Empty();
  if (!m_chart || !node) return false;
  CString piece;
  if (!shadowMode && (m_drawingPass == 1 || m_drawingPass == 4)) {
    WriteBoxConnectors(piece, node);
    out += piece;
  }
  auto* box = dynamic_cast<CZTBox*>(node);
  const bool written = box && IsWrittenInPass(shadowMode ? 4 : m_drawingPass, *node);
  if (written && box->GetXPosition() && !box->IsHiddenBox() && !WriteBoxNode(out, *box, shadowMode)) return false;
  // Connector lines go to every child; boxes only below an expanded one.
  if (!written || !node->IsCollapsed()) {
    for (CZTGroupBox* child = node->GetNextChild(nullptr); child; child = node->GetNextChild(child)) {
      if (!WriteElementTree(piece, child, shadowMode)) return false;
      out += piece;
    }
  }
  if (!shadowMode && node->GetGroupBorder() != 0) {
    CZTBoxStyle frame(node, true);
    frame.SetDecorated(true);
    frame.SetOutlineOnly(true);
    CDRect rect = node->GetGroupRect();
    ToPageRect(rect);
    WriteBoxStyleOutline(piece, frame, rect, true);
    out += piece;
  }
  return true;
}

bool CHtmlChartContext::WriteChartLayers(CString& out, bool shadowMode) {
  out.Empty();
  if (!m_chart) return false;
  CZTGroupBox* root = m_chart->GetRootGroupBox();
  if (!root) return true;
  if (shadowMode) return WriteElementTree(out, root, true);
  const int before = m_drawingPass;
  CString layer;
  bool ok = true;
  const std::initializer_list<int> free{1, 2, 3}, all{4};
  for (int pass : m_chart->HasFreeFormBoxes() ? free : all) {
    m_drawingPass = pass;
    ok = WriteElementTree(layer, root, false) && ok;
    out += layer;
  }
  m_drawingPass = before;
  return ok;
}

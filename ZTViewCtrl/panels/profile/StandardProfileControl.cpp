#include "panels/profile/StandardProfileControl.h"

#include <QImage>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "panels/profile/CellFrame.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/PaintDC.h"
#include "vlx/XData.h"

// The strip above the rows where the caption is drawn; it belongs to the grid's window.
class CStandardProfileControl::CCaptionStrip : public CWnd {
public:
  explicit CCaptionStrip(CStandardProfileControl& owner) : m_owner(owner) {}

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_owner.DrawCaption(&dc, client);
  }
  DECLARE_MESSAGE_MAP()

private:
  CStandardProfileControl& m_owner;
};

BEGIN_MESSAGE_MAP(CStandardProfileControl::CCaptionStrip, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CStandardProfileControl::CStandardProfileControl() = default;

CStandardProfileControl::~CStandardProfileControl() {
  m_strip.reset();
  DestroyWindow();
}

BOOL CStandardProfileControl::Create(CWnd* parent) {
  if (!CProfileCtl::Create(parent, CRect(), kId)) return FALSE;
  ShowScrollBars(false);
  m_strip = std::make_unique<CCaptionStrip>(*this);
  if (!m_strip->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, 0)) return FALSE;
  UpdateCaption();
  FitLastColumn();
  return TRUE;
}

void CStandardProfileControl::SetProfile(XChProfile* profile) {
  CProfileCtl::SetProfile(profile);
  auto* named = dynamic_cast<XObject*>(profile);
  m_caption = named ? named->GetName() : CString();
  UpdateCaption();
}

void CStandardProfileControl::SetBoxStyle(CBoxStyle* style) {
  m_cellBoxStyle = m_captionBoxStyle = style;
  if (m_strip && m_strip->GetSafeHwnd()) m_strip->Invalidate();
}

void CStandardProfileControl::SetTextStyle(CTextStyle* style) {
  m_captionTextStyle = style;
  UpdateCaption();
}

int CStandardProfileControl::CaptionHeight(int width) const {
  if (!m_captionTextStyle || m_caption.IsEmpty()) return 0;
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, 96, 96);
  CDC dc(&device);
  return CChartDrawing::GetRowHeight(&dc, width, m_caption, *m_captionTextStyle) + kCaptionPadding;
}

void CStandardProfileControl::DrawCaption(CDC* dc, const CRect& rect) {
  if (!m_captionBoxStyle || !m_captionTextStyle || m_caption.IsEmpty()) return;
  const CBackground& ground = m_captionBoxStyle->background;
  if (ground.color != CBackground::kNoColor) dc->FillSolidRect(&rect, ground.color & 0xFFFFFF);
  CChartDrawing::DrawTextGdiplus(dc, nullptr, m_caption, rect, *m_captionTextStyle, nullptr, true, 1, false, false);
}

void CStandardProfileControl::UpdateCaption() {
  if (!GetSafeHwnd() || !m_strip) return;
  CRect client;
  GetClientRect(&client);
  const int caption = CaptionHeight(client.Width());
  SetViewMargins(CRect(kMargin, caption + kMargin, kMargin, kMargin));
  // One pixel past the right edge, so that no seam shows.
  m_strip->MoveWindow(CRect(0, 0, client.Width() + 1, caption));
  m_strip->ShowWindow(caption > 0 ? SW_SHOW : SW_HIDE);
  m_strip->Invalidate();
}

int CStandardProfileControl::CellAreaWidth() { return CProfileCtl::CellAreaWidth() - 2 * kMargin; }

int CStandardProfileControl::RowsHeight() {
  int height = 0;
  for (ROWCOL row = 1; row <= GetRowCount(); ++row) height += GetRowHeight(row);
  return height;
}

int CStandardProfileControl::ColumnsWidth() {
  int width = 0;
  for (ROWCOL col = 1; col <= GetColCount(); ++col) width += GetColWidth(col);
  return width;
}

int CStandardProfileControl::GetWidth() { return 2 * CCellFrame::Width(m_cellBoxStyle) + ColumnsWidth() + 2 * kMargin; }

int CStandardProfileControl::GetHeight() {
  return 2 * CCellFrame::Width(m_cellBoxStyle) + CaptionHeight(GetWidth()) + RowsHeight() + 2 * kMargin;
}

void CStandardProfileControl::Place(const CRect& cell) {
  const CRect inside = CCellFrame::Inside(cell, m_cellBoxStyle);
  const int width = inside.Width() + 1;
  MoveWindow(CRect(inside.left, inside.top, inside.left + width,
                   inside.top + CaptionHeight(width) + RowsHeight() + 2 * kMargin),
             FALSE);
  ShowWindow(SW_SHOW);
  FitToWindow();
}

void CStandardProfileControl::FitToWindow() {
  UpdateCaption();
  DoSize();
}

void CStandardProfileControl::Draw(CDC* dc, const RECT& rect) {
  CCellFrame::Draw(dc, CRect(rect), m_cellBoxStyle);
  Place(CRect(rect));
}

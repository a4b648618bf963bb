#include "Widgetry/BackgroundSheet.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "ImgKit/IZtImgMgr.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "dialogs/WidgetryStrings.h"
#include "pickers/fill/BackgroundPages.h"
#include "platform/ModuleLibrary.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/PaintDC.h"
#include "vlx/IPUPicture.h"

namespace {

constexpr UINT IDS_FILL_EFFECTS_CAPTION = 5159, IDS_SAMPLE = 5160;
constexpr int kSampleTopGap = 4, kSampleInset = 8;
const CString kSection = u"BkgndSheetStg";

CBackgroundSheet::PictureStore g_store = nullptr;

int PageOfKind(int32_t kind) { return std::clamp((kind & 0x3F) - 2, 0, 2); }

}  // namespace

// The sample square: a child of the sheet over the square, painted by the sheet.
class CBackgroundSheet::CSampleCanvas : public CWnd {
public:
  explicit CSampleCanvas(CBackgroundSheet& sheet) : m_sheet(sheet) {}

protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect square;
    m_sheet.getSampleRect(square);
    // Drawn at the canvas's own place rather than through a shifted origin: the fills draw with
    // Graphics, which takes no origin from the device context.
    square.OffsetRect(-square.left, -square.top);
    m_sheet.drawSampleAt(&dc, square);
  }
  DECLARE_MESSAGE_MAP()

private:
  CBackgroundSheet& m_sheet;
};

BEGIN_MESSAGE_MAP(CBackgroundSheet::CSampleCanvas, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CBackgroundSheet, ETSLayoutPropertySheet)
ON_WM_SIZE()
ON_MESSAGE(UM_DOWNLOAD_ENDED, OnDownloadEnded)
END_MESSAGE_MAP()

void CBackgroundSheet::SetPictureStore(PictureStore store) { g_store = store; }

CBackgroundSheet::PictureStore CBackgroundSheet::GetPictureStore() { return g_store; }

CString CBackgroundSheet::TextureFolder() { return FromUtf8(GetDataFolder() + "/Textures"); }

int CBackgroundSheet::doStaticModal(CBackground& background, CWnd* parent, int showFlags, bool alignToBox) {
  CBackground copy = background;
  // The keyboard focus goes back where it was (an in-place editor keeps typing), also where no
  // window manager activates the owner again.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  int confirmed = FALSE;
  {
    CBackgroundSheet sheet(copy, parent, showFlags);
    if (alignToBox) sheet.setAlignToBox();
    confirmed = sheet.DoModal() == IDOK;
    if (confirmed) background = sheet.getBB();
  }
  if (focus && focus->isVisible()) {
    focus->activateWindow();
    focus->setFocus();
  }
  return confirmed;
}

CBackgroundSheet::CBackgroundSheet(CBackground& background, CWnd* parent, int showFlags)
    : ETSLayoutPropertySheet(WidgetryString(IDS_FILL_EFFECTS_CAPTION).GetString(), parent, kSection,
                             UINT(PageOfKind(background.style)), 79),
      m_background(background),
      m_flags(showFlags) {
  m_imgMgr = g_fnCreateImgMgr(nullptr, 50, true);
  if (m_imgMgr) m_imgMgr->setNotify(this);
  // A picture that arrives while the sheet is open repaints the sample.
  if (m_background.picture)
    if (IZtImgMgr* pictures = m_background.picture->GetImageManager(false)) {
      m_notifiedMgr = pictures;
      m_previousNotify = pictures->getNotify();
      pictures->setNotify(this);
    }
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  if (m_background.fillFlags & CBackground::kAlignToField) m_alignment = 2;
  else if (m_background.fillFlags & CBackground::kAlignToBox) m_alignment = 1;
  // Only texture and picture fills keep their picture's placement.
  const int32_t kind = m_background.style & 0x3F;
  if (kind != CBackground::STYLE_TEXTURE && kind != CBackground::STYLE_PICTURE) {
    m_background.imageFlags = 0;
    m_background.imageSize = {0.0, 0.0};
  }
  m_gradient = std::make_unique<CGradientPage>(this);
  m_texture = std::make_unique<CTexturePage>(this);
  m_picture = std::make_unique<CPicturePage>(this);
  AddPage(m_gradient.get());
  AddPage(m_texture.get());
  AddPage(m_picture.get());
}

CBackgroundSheet::~CBackgroundSheet() {
  if (m_notifiedMgr && m_notifiedMgr->getNotify() == this) m_notifiedMgr->setNotify(m_previousNotify);
  // The pages go before the manager their pictures may have been opened with.
  m_gradient.reset();
  m_texture.reset();
  m_picture.reset();
  if (m_imgMgr) m_imgMgr->release();
}

vlxpu::IPUPicture* CBackgroundSheet::getPictureMaker() {
  if (m_background.picture) return m_background.picture.get();
  if (!m_store && g_store && !g_store(&m_store)) m_store.Release();
  return m_store.get();
}

int CBackgroundSheet::ColumnWidth() const { return DialogUnits(64, 0).cx; }

CXBaseBkPage* CBackgroundSheet::ActiveBkPage() const { return dynamic_cast<CXBaseBkPage*>(GetActivePage()); }

BOOL CBackgroundSheet::OnInitDialog() {
  const BOOL result = ETSLayoutPropertySheet::OnInitDialog();
  m_alignment = m_alignToBox ? 1 : 0;
  QWidget* sheet = GetSafeHwnd();
  SetWindowText(WidgetryString(IDS_FILL_EFFECTS_CAPTION));
  const CString sample = WidgetryString(IDS_SAMPLE);
  auto* label = new QLabel(QString::fromUtf16(sample.GetString(), sample.GetLength()), sheet);
  label->setFont(sheet->font());
  label->show();
  m_sampleLabel = label;
  m_canvas = std::make_unique<CSampleCanvas>(*this);
  m_canvas->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), this, 0);
  LayoutInit();
  // The page chosen by the fill kind; when it is not the one the sheet opened on, change to it.
  const int first = PageOfKind(m_background.style);
  if (GetActiveIndex() != first) SetActivePage(first);
  m_sampleReady = true;
  if (!hasRegistryEntry(kSection)) doFirstUpdate();
  Resize(sheet->width(), sheet->height());
  return result;
}

void CBackgroundSheet::LayoutInit() {
  // The sample column to the right of the tabs and pages, as wide at every size.
  QWidget* sheet = GetSafeHwnd();
  const int column = ColumnWidth();
  const int width = std::max(sheet->width(), int(m_first.cx) + column);
  m_first.cx += column;
  sheet->setMinimumSize(int(m_first.cx), int(m_first.cy));
  sheet->resize(width, sheet->height());
}

void CBackgroundSheet::doFirstUpdate() {
  const int first = GetActiveIndex();
  for (int i = 0; i < GetPageCount(); ++i) SetActivePage(i);
  SetActivePage(first);
}

bool CBackgroundSheet::hasRegistryEntry(const CString& section) const {
  return CLayoutKit::LoadPlacement(section).has_value();
}

void CBackgroundSheet::LayoutButtons() {
  QWidget* sheet = GetSafeHwnd();
  if (!sheet) return;
  const CSize button = DialogUnits(50, 14), margin = DialogUnits(7, 7);
  const int left = sheet->width() - ColumnWidth() + (ColumnWidth() - button.cx) / 2;
  int top = margin.cy + DialogUnits(0, 11).cy;
  for (UINT id : ButtonIds()) {
    CWnd* item = GetDlgItem(int(id));
    QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
    if (!widget || !widget->isVisibleTo(sheet)) continue;
    widget->setGeometry(left, top, button.cx, button.cy);
    top += button.cy + DialogUnits(0, 4).cy;
  }
  if (m_sampleLabel) {
    const int labelLeft = sheet->width() - ColumnWidth() + 10;
    m_sampleLabel->setGeometry(labelLeft, top + DialogUnits(0, 10).cy, ColumnWidth() - 10, m_sampleLabel->sizeHint().height());
  }
  if (m_canvas && m_canvas->GetSafeHwnd()) {
    CRect square;
    getSampleRect(square);
    m_canvas->GetSafeHwnd()->setGeometry(square.left, square.top, std::max(square.Width(), 1), std::max(square.Height(), 1));
  }
}

void CBackgroundSheet::getSampleRect(CRect& rect) {
  rect.SetRectEmpty();
  QWidget* sheet = GetSafeHwnd();
  if (!m_sampleReady || !sheet || !m_sampleLabel) return;
  const int left = sheet->width() - ColumnWidth();
  const int side = ColumnWidth() - 2 * kSampleInset;
  const int top = m_sampleLabel->geometry().bottom() + 1 + kSampleTopGap;
  rect = CRect(left + kSampleInset, top, left + kSampleInset + side, top + side);
}

void CBackgroundSheet::drawSample(CDC* dc) {
  CRect square;
  getSampleRect(square);
  drawSampleAt(dc, square);
}

void CBackgroundSheet::drawSampleAt(CDC* dc, CRect square) {
  if (square.IsRectEmpty() || !dc) return;
  dc->FillSolidRect(&square, GetSysColor(COLOR_BTNFACE));
  // A sunken edge, the page's sample two pixels inside it.
  dc->FillSolidRect(square.left, square.top, square.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
  dc->FillSolidRect(square.left, square.top, 1, square.Height(), GetSysColor(COLOR_BTNSHADOW));
  dc->FillSolidRect(square.left, square.bottom - 1, square.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  dc->FillSolidRect(square.right - 1, square.top, 1, square.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
  square.DeflateRect(2, 2);
  if (CXBaseBkPage* page = ActiveBkPage()) page->drawPageSample(dc, square);
}

void CBackgroundSheet::updateSample() {
  if (m_canvas && m_canvas->GetSafeHwnd()) m_canvas->Invalidate(TRUE);
  if (m_picture && GetActivePage() == m_picture.get() && m_picture->preview().GetSafeHwnd())
    m_picture->preview().Invalidate(TRUE);
}

BOOL CBackgroundSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); break;
    case IDCANCEL: OnCancel(); break;
    case ID_APPLY_NOW: OnApply(); break;
    default: break;
  }
  return ETSLayoutPropertySheet::OnCommand(wParam, lParam);
}

void CBackgroundSheet::OnOK() { OnApply(); }

void CBackgroundSheet::OnApply() {
  if (CXBaseBkPage* page = ActiveBkPage()) page->applyToBackground(true);
}

void CBackgroundSheet::Resize(int cx, int cy) {
  ETSLayoutPropertySheet::OnSize(0, cx, cy);
  // The tabs end where the sample column begins.
  const CSize margin = DialogUnits(7, 7);
  if (auto* tabs = GetSafeHwnd()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
    tabs->resize(std::max(cx - ColumnWidth() - 2 * int(margin.cx), 0), tabs->height());
  if (m_gradient && GetActivePage() == m_gradient.get() && m_gradient->GetSafeHwnd()) m_gradient->variants().UpdateItemSize();
  LayoutButtons();
  updateSample();
}

void CBackgroundSheet::OnSize(UINT, int cx, int cy) {
  if (GetSafeHwnd()) Resize(cx, cy);
}

void CBackgroundSheet::notifyDownloaded(IZtImage* image, bool) {
  updateSample();
  if (GetSafeHwnd()) PostMessage(UM_DOWNLOAD_ENDED, 0, LPARAM(image));
}

void CBackgroundSheet::failedStopBinding(IZtImage* image, HRESULT, const CString&, const CString& error) {
  updateSample();
  if (m_texture) m_texture->NoteDownloadError(image, error);
  if (m_picture) m_picture->NoteDownloadError(image, error);
  if (GetSafeHwnd()) PostMessage(UM_DOWNLOAD_ENDED, 0, LPARAM(image));
}

LRESULT CBackgroundSheet::OnDownloadEnded(WPARAM, LPARAM image) {
  auto* ended = reinterpret_cast<IZtImage*>(image);
  if (m_texture && m_texture->AddressCheckEnded(ended)) return 0;
  if (m_picture) m_picture->AddressCheckEnded(ended);
  return 0;
}

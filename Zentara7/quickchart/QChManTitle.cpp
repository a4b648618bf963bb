#include "quickchart/QChManTitle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "quickchart/QChTimers.h"

namespace UIQCPanel {

namespace {

// The page's element of each description number.
constexpr const char16_t* kElements[] = {
    u"mes_0",          u"mes_lft",       u"mes_rgt",        u"mes_ass",       u"mes_mngr",      u"mes_sbrd",
    u"mes_dlt",        u"mes_mv_lft",    u"mes_mv_rght",    u"mes_mv_up_lft", u"mes_mv_up_rght", u"mes_mv_dn_lft",
    u"mes_mv_dn_rght", u"mes_cont",      u"mes_lay",        u"mes_form",      u"mes_fld",       u"mes_sect_move",
    u"mes_sect_add",   u"mes_sect_fmt",  u"mes_sect_tmpl",  u"mes_dsgn_box",  u"mes_brnch",     u"mes_templ",
};
constexpr int kElementCount = int(std::size(kElements));
constexpr LONG kTabLength = 28, kTabDepth = 10, kTabRoomExpanded = 16;
constexpr LONG kWidestText = 100;

// The page with only the element of the id in its body: the elements all stand at the page's
// top-left corner, and only the shown one is seen.
QString ElementPage(const CString& page, const char16_t* id) {
  const std::u16string_view text(page.GetString(), size_t(page.GetLength()));
  const size_t first = text.find(u"<div id=\"mes_");
  const size_t last = text.rfind(u"</div>");
  const size_t start = text.find(std::u16string(u"<div id=\"") + id + u"\"");
  const size_t close = start == text.npos ? text.npos : text.find(u"</div>", start);
  if (first == text.npos || last == text.npos || close == text.npos) return QString::fromUtf16(text.data(), text.size());
  const size_t end = close + 6;
  std::u16string shown(text.substr(0, first));
  shown.append(text.substr(start, end - start)).append(text.substr(last + 6));
  return QString::fromStdU16String(shown);
}

RECT Inflated(RECT r, LONG by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The description page's one link goes to the desktop's browser.
class CDescriptionEvents : public CIECmd {
public:
  void OnClick(IHTMLEventObj* event) override {
    if (event && !event->href.IsEmpty()) g_fnNewIEInstance(event->href.GetString());
  }
};

bool AnimationTick(DWORD, void* data) { return static_cast<CQChManTitle*>(data)->StepAnimation(); }

}  // namespace

CQChManTitle::CQChManTitle(ITitleSink* sink) : CWrapIE(kPage, true), m_sink(sink) {}

CQChManTitle::~CQChManTitle() {
  if (m_timers) m_timers->Remove(kAnimationTimer);
  DestroyStatic();
}

bool CQChManTitle::Create(CWnd* panel) { return CreateStatic(panel); }

void CQChManTitle::OnLoaded() {
  QTextBrowser* browser = Browser();
  if (!browser) return;
  const std::vector<char16_t>& loaded = Static().GetLoadedPage();
  // The loaded text starts with its byte-order mark and ends with a zero.
  m_page = loaded.size() > 2 ? CString(loaded.data() + 1) : CString();
  browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser->setFrameShape(QFrame::NoFrame);
  browser->viewport()->setCursor(Qt::ArrowCursor);
  m_shown = -1;
  m_measured.extent = -1;
  ShowDescription(m_number);
  ConnectSink(std::make_unique<CDescriptionEvents>());
  if (m_sink) m_sink->TitleChanged();
}

void CQChManTitle::ShowDescription(int number) {
  m_number = number;
  ShowElement(number >= 0 && number < kElementCount ? number : 0);
}

void CQChManTitle::ShowElement(int element) {
  QTextBrowser* browser = Browser();
  if (element == m_shown || !browser || m_page.IsEmpty()) return;
  m_shown = element;
  browser->setHtml(ElementPage(m_page, kElements[element]));
}

LONG CQChManTitle::ContentSize(LONG extent, bool vertical) {
  QTextBrowser* browser = Browser();
  if (!browser || m_page.IsEmpty()) return 0;
  if (m_measured.extent == extent && m_measured.vertical == vertical) return m_measured.size;
  double largest = 0;
  for (const char16_t* id : kElements) {
    QTextDocument measured;
    measured.setDefaultFont(browser->document()->defaultFont());
    measured.setDocumentMargin(browser->document()->documentMargin());
    measured.setHtml(ElementPage(m_page, id));
    if (vertical) {
      measured.setTextWidth(std::max<LONG>(1, extent));
      largest = std::max(largest, measured.size().height());
    } else {
      largest = std::max(largest, std::min<double>(measured.idealWidth(), kWidestText));
    }
  }
  m_measured = {extent, vertical, LONG(std::ceil(largest))};
  return m_measured.size;
}

LONG CQChManTitle::GetSize(LONG extent, bool vertical, int step) {
  const LONG whole = ContentSize(extent - 2 * kInset, vertical) + 2 * kInset;
  const LONG shown = (kSteps - step) * whole / kSteps;
  return shown + (m_collapsed ? kTabDepth : kTabRoomExpanded);
}

void CQChManTitle::Place(const RECT& band, bool vertical) {
  m_window = Inflated(band, -kInset);
  if (vertical) m_window.top += kTabDepth;
  else m_window.left += kTabDepth;
  QWidget* window = Window();
  if (!window) return;
  if (m_sink) m_sink->LockWindowUpdate();
  window->setGeometry(m_window.left, m_window.top, std::max<LONG>(0, m_window.right - m_window.left),
                      std::max<LONG>(0, m_window.bottom - m_window.top));
  if (m_sink) m_sink->UnlockWindowUpdate();
}

RECT CQChManTitle::Balloon() const { return Inflated(m_window, kInset); }

RECT CQChManTitle::Tab(bool vertical) const {
  const RECT b = Balloon();
  if (vertical) return RECT{b.left + 7, b.top - kTabDepth, b.left + 7 + kTabLength, b.top};
  return RECT{b.left - kTabDepth, b.top + 7, b.left, b.top + 7 + kTabLength};
}

void CQChManTitle::Toggle(CQChTimers* timers) {
  m_collapsed = !m_collapsed;
  if (!timers) return;
  m_timers = timers;
  timers->Remove(kAnimationTimer);
  timers->Add(kAnimationTimer, AnimationTick, this);
}

bool CQChManTitle::StepAnimation() {
  const int target = m_collapsed ? kSteps : 0;
  if (m_step == target) return false;
  m_step += m_step < target ? 1 : -1;
  if (m_sink) m_sink->AnimationStep();
  return true;
}

void CQChManTitle::PaintBalloon(QPainter& g, bool vertical) const {
  const RECT b = Balloon(), t = Tab(vertical);
  const QRectF balloon(b.left, b.top, std::max<LONG>(0, b.right - b.left), std::max<LONG>(0, b.bottom - b.top));
  QRectF tab(t.left, t.top, t.right - t.left, t.bottom - t.top);
  g.save();
  g.setRenderHint(QPainter::Antialiasing);
  const QPen pen(QColor(0x00, 0x40, 0x83), 1.5);
  // The tab reaches into the balloon, so that only its free side has round corners.
  QPainterPath outline;
  outline.addRoundedRect(balloon, 3, 3);
  QPainterPath tabPath;
  tabPath.addRoundedRect(vertical ? tab.adjusted(0, 0, 0, 4) : tab.adjusted(0, 0, 4, 0), 2, 2);
  outline = outline.united(tabPath);
  QLinearGradient fill(balloon.left(), 0, balloon.right(), 0);
  fill.setColorAt(0, QColor(0xEC, 0xF4, 0xFE));
  fill.setColorAt(1, QColor(0xDC, 0xEB, 0xFE));
  g.fillPath(outline, fill);
  g.strokePath(outline, pen);

  const QRectF inner = vertical ? tab.adjusted(2, 2, -2, 0) : tab.adjusted(2, 2, 0, -2);
  QLinearGradient shade(inner.topLeft(), inner.bottomRight());
  shade.setColorAt(0, QColor(0xDD, 0xEC, 0xFE));
  shade.setColorAt(1, QColor(0x64, 0x96, 0xE5));
  QPainterPath innerPath;
  innerPath.addRoundedRect(inner, 2, 2);
  g.fillPath(innerPath, shade);
  g.strokePath(innerPath, pen);

  // Up or left to unfold, down or right to fold.
  QPainterPath arrow;
  if (vertical) {
    const double l = inner.left() + 7, r = inner.right() - 7, m = (l + r) / 2;
    const double top = inner.top() + 2, bottom = inner.bottom() - 2;
    arrow.moveTo(l, m_collapsed ? bottom : top);
    arrow.lineTo(r, m_collapsed ? bottom : top);
    arrow.lineTo(m, m_collapsed ? top : bottom);
  } else {
    const double top = inner.top() + 7, bottom = inner.bottom() - 7, m = (top + bottom) / 2;
    const double l = inner.left() + 2, r = inner.right() - 2;
    arrow.moveTo(m_collapsed ? r : l, top);
    arrow.lineTo(m_collapsed ? r : l, bottom);
    arrow.lineTo(m_collapsed ? l : r, m);
  }
  arrow.closeSubpath();
  g.fillPath(arrow, Qt::black);
  g.restore();
}

}  // namespace UIQCPanel

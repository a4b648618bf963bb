#include "quickchart/QChButton.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "quickchart/QCBoxManager.h"
#include "quickchart/QChTimers.h"

namespace UIQCPanel {

namespace {

QColor ColorOf(COLORREF c, int alpha = 255) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c), alpha); }

int QtTextFlags(DWORD flags) {
  int q = flags & QCT_CENTER ? Qt::AlignHCenter : flags & QCT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
  q |= flags & QCT_VCENTER ? Qt::AlignVCenter : flags & QCT_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
  if (!(flags & QCT_SINGLELINE)) q |= Qt::TextWordWrap;
  return q;
}

// The last whole words of a line that fit, for word trimming.
QString TrimmedToWords(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  QString kept = text;
  while (!kept.isEmpty() && metrics.horizontalAdvance(kept) > width) {
    const qsizetype space = kept.lastIndexOf(u' ');
    kept = space > 0 ? kept.left(space) : QString();
  }
  return kept;
}

CQCBoxManager* PanelManager(IQChBoxManager* manager) {
  return manager && manager->GetKind() == 0x101 ? static_cast<CQCBoxManager*>(manager) : nullptr;
}

}  // namespace

int QChDrawText(QPainter* g, const QFont* font, COLORREF colour, const std::u16string& text, RECT* rect, DWORD flags) {
  if (!rect) return -1;
  const QFont f = font ? *font : g ? g->font() : QFont();
  const QFontMetrics metrics(f);
  QString s = QString::fromUtf16(text.data(), qsizetype(text.size()));
  const QRect r = ToQRect(*rect);
  if ((flags & QCT_WORDTRIM) && (flags & QCT_SINGLELINE)) s = TrimmedToWords(s, metrics, r.width());
  const int q = QtTextFlags(flags);
  const int lineHeight = std::max(1, metrics.height());
  if (flags & QCT_MEASURE) {
    const QRect b = s.isEmpty() ? QRect() : metrics.boundingRect(r, q, s);
    *rect = RECT{rect->left, rect->top, rect->left + b.width() + 1, rect->top + b.height()};
    return lineHeight * ((b.height() + lineHeight / 2) / lineHeight);
  }
  if (!g) return -1;
  g->save();
  g->setFont(f);
  g->setPen(ColorOf(colour));
  if (!(flags & QCT_NOCLIP)) g->setClipRect(r, Qt::IntersectClip);
  QRect used;
  g->drawText(r, q, s, &used);
  g->restore();
  return lineHeight * std::max(1, (used.height() + lineHeight / 2) / lineHeight);
}

// CQChCaption

CQChCaption::CQChCaption(IQChBoxManager* manager, QImage texture) : IQChCaption(manager), m_texture(std::move(texture)) {}

bool CQChCaption::OnResized(SIZE newSize, SIZE) {
  Rebuild(newSize);
  return true;
}

void CQChCaption::Rebuild(SIZE size) {
  m_cachedText = m_text;
  if (size.cx <= 0 || size.cy <= 0) {
    m_cache = QImage();
    return;
  }
  m_cache = QImage(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
  m_cache.fill(Qt::transparent);
  QPainter g(&m_cache);
  g.setRenderHint(QPainter::Antialiasing);
  if (!m_texture.isNull()) {
    // Tiled flipped vertically: the strip, then its mirror, from the top of the caption.
    QImage tile(m_texture.width(), m_texture.height() * 2, QImage::Format_ARGB32_Premultiplied);
    QPainter t(&tile);
    t.drawImage(0, 0, m_texture);
    t.drawImage(0, m_texture.height(), m_texture.mirrored(false, true));
    t.end();
    g.fillRect(QRect(0, 0, size.cx, size.cy), QBrush(tile));
  }
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setPen(QPen(Qt::white, 1.5));
  g.setBrush(Qt::NoBrush);
  g.drawRect(QRectF(0, 0, size.cx, size.cy));
  const QFont* font = m_manager ? m_manager->GetFont(GetFontId()) : nullptr;
  if (font) g.setFont(*font);
  g.setPen(ColorOf(GetTextColor(), 200));
  g.drawText(QRect(0, 0, size.cx, size.cy), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf16(m_text.data(), qsizetype(m_text.size())));
}

bool CQChCaption::Paint(QPainter* dc, const RECT*) {
  if (!(m_style & QCS_VISIBLE)) return false;
  if (!dc || (m_style & QCS_NOPAINT)) return true;
  const SIZE size{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
  if (m_cache.size() != QSize(size.cx, size.cy) || m_cachedText != m_text) Rebuild(size);
  if (!m_cache.isNull()) dc->drawImage(m_rect.left, m_rect.top, m_cache);
  return true;
}

// IQChButton

LRESULT IQChButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 513 || message == 514 || message == QCM_MOUSELEFT || message == QCM_MOUSEENTERED) {
    Notify(message, wParam, lParam);
    return 1;
  }
  return IQChBox::OnMessage(message, wParam, lParam);
}

bool IQChButton::Paint(QPainter* dc, const RECT*) {
  if (!(m_style & QCS_VISIBLE)) return false;
  if (dc) {
    RECT client;
    GetClientRect(&client);
    QChDrawText(dc, m_manager ? m_manager->GetFont(GetFontId()) : nullptr, RGB(0, 0, 0), m_text, &client, m_textFlags);
  }
  return true;
}

bool IQChButton::Enable(bool enable) {
  const bool previous = m_enabled;
  m_enabled = enable;
  Invalidate();
  return previous;
}

// CQChButton

CQChButton::CQChButton(IQChBoxManager* manager) : IQChButton(manager) {
  if (!manager) return;
  static const struct {
    DWORD textClass;
    LONG points;
  } classes[] = {{0x240000, 8}, {0x340000, 8}, {0x220000, 17}, {0x320000, 14}, {0x210000, 8}, {0x310000, 8}};
  static const struct {
    DWORD state;
    LONG weight;
    bool underlined;
    COLORREF colour;
  } states[] = {{kNormal, 400, false, RGB(0, 100, 172)},
                {kHot, 500, true, RGB(0, 100, 172)},
                {kArmed, 500, true, RGB(50, 50, 50)},
                {kDisabled, 400, false, RGB(160, 160, 160)}};
  for (const auto& c : classes) {
    for (const auto& s : states) {
      LOGFONTW font{};
      std::char_traits<char16_t>::copy(font.lfFaceName, u"Verdana", 8);
      font.lfHeight = c.points;
      font.lfWeight = s.weight;
      font.lfUnderline = s.underlined;
      font.lfCharSet = DEFAULT_CHARSET;
      m_states[c.textClass | s.state] = Look{manager->RegisterFont(font), s.colour};
    }
  }
  manager->TrackHover(this, QCH_ENTER | QCH_LEAVE);
}

DWORD CQChButton::GetState() const {
  if (!m_enabled) return kDisabled;
  if (m_armed) return kArmed;
  return m_hot ? kHot : kNormal;
}

LONG CQChButton::GetFontId() const {
  auto it = m_states.find((m_style & QCB_TEXTCLASS) | GetState());
  return it == m_states.end() ? m_fontId : it->second.fontId;
}

COLORREF CQChButton::GetTextColor() const {
  auto it = m_states.find((m_style & QCB_TEXTCLASS) | GetState());
  return it == m_states.end() ? m_textColor : it->second.colour;
}

LRESULT CQChButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case QCM_MOUSELEFT:
    case QCM_MOUSEENTERED:
      SetHot(message == QCM_MOUSEENTERED);
      break;
    case QCM_RELEASED:
    case QCM_PRESSED:
      if (!m_enabled) break;
      m_pushed = message == QCM_PRESSED;
      Invalidate();
      return m_pushed;
    case QCM_CLICK:
      if (m_enabled && m_handler) {
        XPtr<IQChBox> self(this);
        m_handler(this, m_command.message, m_command.wParam, m_command.lParam);
      }
      break;
    case QCM_ARMED:
    case QCM_DISARMED:
      m_armed = message == QCM_ARMED;
      StartAnimation();
      return m_armed;
    default:
      break;
  }
  return IQChButton::OnMessage(message, wParam, lParam);
}

void CQChButton::StartAnimation() {
  CQCBoxManager* manager = PanelManager(m_manager);
  CQChTimers* timers = manager && manager->GetHost() ? manager->GetHost()->GetTimers() : nullptr;
  if (!timers) return;
  // The timer holds the button while its animation runs.
  AddRef();
  auto step = [](DWORD, void* data) { return static_cast<CQChButton*>(data)->Animate(); };
  auto release = [](void* data) { static_cast<CQChButton*>(data)->Release(); };
  if (!timers->Add(CQChTimers::kFreshId, step, this, release)) Release();
}

bool CQChButton::SetHot(bool hot) {
  const bool previous = m_hot;
  CQCBoxManager* manager = PanelManager(m_manager);
  if (!manager || !manager->GetHost()) return previous;
  m_hot = hot;
  StartAnimation();
  if (hot) manager->OnMessage(QCM_DESCRIPTION, WPARAM(m_description), 0);
  return previous;
}

bool CQChButton::Animate() {
  bool moved = false;
  auto toward = [&moved](int& step, int target) {
    if (step == target) return;
    step += step < target ? 1 : -1;
    moved = true;
  };
  toward(m_hoverStep, m_hot ? 5 : 0);
  toward(m_armStep, m_armed ? 10 : 0);
  if (moved) Invalidate();
  return moved;
}

bool CQChButton::Paint(QPainter* dc, const RECT*) {
  if (!(m_style & QCS_VISIBLE)) return false;
  if ((m_style & QCS_NOPAINT) || !dc) return true;
  RECT client;
  GetClientRect(&client);
  RECT r = client;
  r.bottom -= 8;
  const int alpha = m_armStep < 2 ? 255 : 255 - m_armStep * 255 / 10;
  const int c = m_hoverStep * 15;
  QLinearGradient first(r.left, r.top, r.left, r.bottom);
  first.setColorAt(0, QColor(0xDD, 0xEC, 0xFE, alpha));
  first.setColorAt(1, QColor(100 - c, 150 - c, 229 - c, alpha));
  const int a = m_armStep;
  const QRectF square(r.left, r.top, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  QLinearGradient second(square.topLeft(), square.bottomRight());
  second.setColorAt(0, QColor(0xDD, 0xEC, 0xFE));
  second.setColorAt(1, QColor(std::min(255, 80 + 7 * a), std::min(255, 110 + 7 * a), std::min(255, 130 + 7 * a)));
  QPainterPath path;
  path.addRoundedRect(QRectF(ToQRect(r)), 5, 5);
  dc->save();
  dc->setRenderHint(QPainter::Antialiasing);
  dc->fillPath(path, first);
  if (m_armStep >= 2) dc->fillPath(path, second);
  dc->setPen(QPen(QColor(50, 50, 50, 255), 1.8));
  dc->drawPath(path);
  dc->restore();
  QChDrawText(dc, m_manager ? m_manager->GetFont(GetFontId()) : nullptr, GetTextColor(), m_text, &r, m_textFlags);
  return true;
}

// CQChPicButton

CQChPicButton::CQChPicButton(IQChBoxManager* manager, QImage picture)
    : CQChButton(manager), m_picture(std::move(picture)) {}

CQChPicButton::Layout CQChPicButton::LayOut(const RECT& rect, bool measuring) const {
  const DWORD style = m_style;
  RECT c{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
  if ((style & QCB_PICTURE16) && (style & QCB_TEXTONLY)) c.right = rect.right;
  Layout out;
  const LONG cw = c.right - c.left;
  LONG s = 0;
  if (style & (QCB_PICTURE36 | QCB_PICTURE24)) {
    s = style & QCB_PICTURE36 ? 36 : 24;
    out.picture = RECT{(cw - s) / 2 + c.left, c.top, (cw + s) / 2 + c.left, c.top + s};
  } else if (style & QCB_PICTURE16) {
    s = 16;
    out.picture = RECT{c.left, c.top, c.left + 16, c.top + 16};
  }
  const QFont* font = m_manager ? m_manager->GetFont(GetFontId()) : nullptr;
  const DWORD contents = style & QCB_PICTUREANDTEXT;
  if (contents == QCB_TEXTONLY) {
    out.text = c;
    QChDrawText(nullptr, font, 0, m_text, &out.text, m_textFlags | QCT_SINGLELINE | QCT_MEASURE);
  } else if (contents == QCB_PICTUREANDTEXT && (style & QCB_PICTURE16)) {
    out.text = RECT{out.picture.right + 6, c.top, c.right, c.bottom};
    QChDrawText(nullptr, font, 0, m_text, &out.text, m_textFlags | QCT_MEASURE);
  } else if (contents == QCB_PICTUREANDTEXT) {
    if (!measuring) {
      out.text = RECT{c.left, out.picture.bottom + 4, c.right, c.bottom};
    } else {
      out.text = RECT{out.picture.left - s, out.picture.bottom + 4, out.picture.right + s, out.picture.bottom + 4 + s / 2};
      QChDrawText(nullptr, font, 0, m_text, &out.text, m_textFlags | QCT_MEASURE);
      const LONG width = out.text.right - out.text.left;
      out.text.left = out.picture.left + (s - width) / 2;
      out.text.right = out.text.left + width;
    }
  }
  return out;
}

bool CQChPicButton::GetLimits(SIZE* maximum, SIZE* minimum) const {
  SIZE max, min;
  CQChButton::GetLimits(&max, &min);
  const Layout layout = LayOut(RECT{0, 0, max.cx, max.cy}, true);
  QRect content;
  if (m_style & QCB_PICTUREONLY) content |= ToQRect(layout.picture);
  if (m_style & QCB_TEXTONLY) content |= ToQRect(layout.text);
  const SIZE size{std::max<LONG>(min.cx, content.width() + 8), std::max<LONG>(min.cy, content.height() + 8)};
  if (maximum) *maximum = size;
  if (minimum) *minimum = size;
  return true;
}

bool CQChPicButton::Animate() {
  const int before = m_fade;
  bool more;
  if (m_hot && m_enabled) {
    more = m_fade < 204;
    m_fade = more ? m_fade + 50 : 255;
  } else {
    more = m_fade > 51;
    m_fade = more ? m_fade - 50 : 0;
  }
  if (m_fade != before) Invalidate();
  return more;
}

bool CQChPicButton::Paint(QPainter* dc, const RECT*) {
  if (!(m_style & QCS_VISIBLE)) return false;
  if (!dc) return true;
  dc->save();
  dc->setRenderHint(QPainter::Antialiasing);
  const Layout layout = LayOut(m_rect, false);
  DrawContent(dc, m_style, m_manager ? m_manager->GetFont(GetFontId()) : nullptr, layout.text, layout.picture);
  dc->restore();
  return true;
}

void CQChPicButton::DrawContent(QPainter* g, DWORD style, const QFont* font, const RECT& text, const RECT& picture) {
  g->save();
  g->setRenderHint(QPainter::SmoothPixmapTransform);
  const COLORREF colour = GetTextColor();
  const QRect p = ToQRect(picture);
  if (m_fade > 0) {
    QLinearGradient ramp(0, p.top() - 3, 0, p.bottom() + 4);
    ramp.setColorAt(0, QColor(std::min(255, GetRValue(colour) + 20), std::min(255, GetGValue(colour) + 20),
                              std::min(255, GetBValue(colour) + 20), m_fade));
    ramp.setColorAt(1, ColorOf(colour, m_fade));
    g->setPen(QPen(QBrush(ramp), 1));
    g->setBrush(Qt::NoBrush);
    g->drawRect(QRectF(p.left() - 3, p.top() - 3, p.width() + 6, p.height() + 6));
  }
  if (style & QCB_TEXTONLY) {
    RECT t = text;
    QChDrawText(g, font, colour, m_text, &t, m_textFlags);
  }
  if ((style & QCB_PICTUREONLY) && !m_picture.isNull()) {
    QImage image = m_picture.convertToFormat(QImage::Format_ARGB32);
    if (style & QCB_WHITETRANSPARENT) {
      for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
          if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
      }
    }
    const QRect target(p.left() + 1, p.top() + 1, p.width(), p.height());
    if (m_enabled) {
      g->drawImage(target, image, QRect(0, 0, p.width(), p.height()));
    } else {
      g->setOpacity(0.3);
      g->drawImage(target, image);
    }
  }
  g->restore();
}

}  // namespace UIQCPanel

#include "controls/MailAddrPart.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Clipboard.h"

namespace MailAddress {

namespace {

QString MimeType() {
  const CString type = GetClipboardFormatMimeType(AddressClipboardFormat());
  return QString::fromUtf16(type.GetString(), type.GetLength());
}

}  // namespace

UINT AddressClipboardFormat() {
  static const UINT format = RegisterClipboardFormat(u"ZT Mail Address Format");
  return format;
}

CAddrBitMail::~CAddrBitMail() {
  if (m_holder) m_holder->Release();
}

void CAddrBitMail::SetAddrValue(const CString& title, long cx, long cy, uintptr_t data) {
  m_title = title;
  m_cx = cx;
  m_cy = cy;
  m_data = data;
}

IAddrBit* CAddrBitMail::GetDataHolder() const {
  if (m_holder) m_holder->AddRef();
  return m_holder;
}

void CAddrBitMail::PutDataHolder(IAddrBit* part) {
  if (part) part->AddRef();
  if (m_holder) m_holder->Release();
  m_holder = part;
}

void CAddrBitMail::Draw(QPainter& painter, const QRectF& place) {
  if (!m_holder) return;
  const QRect whole = place.toAlignedRect();
  QImage picture(std::max(1, whole.width()), std::max(1, whole.height()), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  {
    CPainterDevice device(&picture);
    CDC dc(&device);
    CFont font;
    font.CreateFontIndirect(&m_font);
    CFont* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const RECT rect{0, 0, whole.width(), whole.height()};
    m_holder->DrawAddrBit(&dc, &rect, m_selected ? 1 : 0);
    dc.SelectObject(previous);
  }
  if (m_selected) picture.invertPixels();
  painter.drawImage(whole.topLeft(), picture);
}

bool CClipSaveAddr::SetBuffer(const uint8_t* buffer, long size) {
  if (!buffer || size <= 0) return false;
  setData(MimeType(), QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size)));
  return true;
}

bool CClipSaveAddr::GetBuffer(const QMimeData& data, std::vector<uint8_t>* bytes, size_t limit) {
  const QString type = MimeType();
  if (!data.hasFormat(type)) return false;
  const QByteArray held = data.data(type);
  if (held.isEmpty() || size_t(held.size()) > limit) return false;
  bytes->assign(held.begin(), held.end());
  return true;
}

}  // namespace MailAddress

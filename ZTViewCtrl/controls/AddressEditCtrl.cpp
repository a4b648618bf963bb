#include "ZTViewCtrl/AddressEditCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>
#include <memory>

#include "controls/MailAddrPart.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"

using namespace MailAddress;

namespace {

// A pasted or dropped record larger than this is refused unread.
constexpr size_t kMostRecordBytes = 16u << 20;

// The top of the visual line of that number, in document coordinates; -1 past the last.
double LineTop(const QTextDocument& document, int line) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (line < layout->lineCount())
      return document.documentLayout()->blockBoundingRect(block).top() + layout->lineAt(line).y();
    line -= layout->lineCount();
  }
  return -1;
}

LOGFONT LogFontOf(const QFont& font) {
  LOGFONT logfont{};
  logfont.lfHeight = -QFontInfo(font).pixelSize();
  logfont.lfWeight = 400;
  const QString face = font.family().left(LF_FACESIZE - 1);
  for (qsizetype i = 0; i < face.size(); ++i) logfont.lfFaceName[i] = WCHAR(face[i].unicode());
  return logfont;
}

}  // namespace

CAddressEditCtrl::CAddressEditCtrl(IDataReciver* listener, CSimpleAddrCreator* creator)
    : m_listener(listener), m_creator(creator), m_format(AddressClipboardFormat()) {}

CAddressEditCtrl::~CAddressEditCtrl() = default;

LRESULT CAddressEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) SetEventMask(ENM_REQUESTRESIZE | ENM_SELCHANGE);
  if (message == WM_DESTROY) ClearAddresses();
  return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

bool CAddressEditCtrl::ShowAddress(IAddrBit* part) {
  if (!part || !GetSafeHwnd()) return false;
  CString text;
  if (part->GetAddressTitle(text) && text.IsEmpty()) part->GetAddressString(text);
  if (text.IsEmpty()) return false;
  QFont font = GetDefaultCharFormat().font().resolve(Widget()->font());
  auto object = std::make_shared<CAddrBitMail>();
  object->SetFont(LogFontOf(font));
  font.setUnderline(true);
  const QFontMetricsF metrics(font);
  const QString shown = QString::fromUtf16(text.GetString(), text.GetLength());
  object->SetAddrValue(text, long(std::ceil(metrics.horizontalAdvance(shown))), long(std::ceil(metrics.height())), 0);
  object->PutDataHolder(part->Clone());
  InsertObject(std::move(object));
  Widget()->ensureCursorVisible();
  return true;
}

void CAddressEditCtrl::InsertAddress(IAddrBit* part) {
  if (ShowAddress(part)) ReplaceSel(u"; ");
}

bool CAddressEditCtrl::SetAddresses(std::list<IAddrBit*>& parts) {
  ClearAddresses();
  for (IAddrBit* part : parts) {
    if (!part) continue;
    const EAddrBitType type = part->GetAddrBitType();
    if (type == abtSimple) {
      CString address;
      part->GetAddressString(address);
      ReplaceSel((address + u"; ").GetString());
    } else if (type >= abtPerson && type <= abtOle && ShowAddress(part)) {
      ReplaceSel(u"; ");
    }
  }
  return true;
}

bool CAddressEditCtrl::GetAddresses(std::list<IAddrBit*>& parts) {
  if (!GetSafeHwnd()) return false;
  for (const CRichEditObjectAt& at : GetObjects()) {
    IAddrBit* held = static_cast<CAddrBitMail*>(at.object.get())->GetDataHolder();
    if (!held) continue;
    IAddrBit* copy = held->Clone();
    held->Release();
    copy->AddRef();
    parts.push_back(copy);
  }
  // The typed addresses: the text without the objects' characters, split at semicolons.
  CString typed = GetWindowText();
  typed.Replace(u"\uFFFC", u"");
  std::vector<CString> pieces;
  GetAddressFromString(&typed, &pieces);
  for (const CString& piece : pieces) {
    IAddrBit* simple = new CAddrSimple(piece);
    simple->AddRef();
    parts.push_back(simple);
  }
  return true;
}

void CAddressEditCtrl::GetAddressText(CString& text) {
  std::list<IAddrBit*> parts;
  GetAddresses(parts);
  for (IAddrBit* part : parts) {
    CString address;
    part->GetAddressString(address);
    text += address + u"; ";
    part->Release();
  }
}

void CAddressEditCtrl::ClearAddresses() {
  if (GetSafeHwnd()) SetWindowText(CString());
}

BOOL CAddressEditCtrl::CanPaste(UINT format) const { return format != 0 && format == m_format; }

void CAddressEditCtrl::OnSelChangeNotify(const SELCHANGE& change) {
  bool changed = false;
  for (const CRichEditObjectAt& at : GetObjects()) {
    auto* object = static_cast<CAddrBitMail*>(at.object.get());
    const bool selected = at.position >= change.chrg.cpMin && at.position < change.chrg.cpMax;
    if (object->GetSelected() == selected) continue;
    object->PutSelected(selected);
    changed = true;
  }
  if (changed) Widget()->viewport()->update();
}

void CAddressEditCtrl::OnRequestResizeNotify(const REQRESIZE& request) {
  m_requested = CRect(request.rc);
  if (GetLineCount() > kMostLines) {
    const double top = LineTop(Document(), kMostLines);
    if (top >= 0) m_requested.bottom = m_requested.top + int(std::lround(top));
  }
  if (m_listener) m_listener->RecalcLayout();
}

std::vector<IAddrBit*> CAddressEditCtrl::SelectedParts() const {
  long start, end;
  GetSel(start, end);
  std::vector<IAddrBit*> parts;
  for (const CRichEditObjectAt& at : GetObjects()) {
    if (at.position < start || at.position >= end) continue;
    if (IAddrBit* held = static_cast<CAddrBitMail*>(at.object.get())->GetDataHolder()) {
      parts.push_back(held);
      held->Release();  // the object keeps its own reference
    }
  }
  return parts;
}

bool CAddressEditCtrl::GetClipboardData(std::unique_ptr<QMimeData>& data) {
  data.reset();
  if (!m_creator) return false;
  const std::vector<IAddrBit*> parts = SelectedParts();
  const long size = m_creator->WriteToBuffer(nullptr, 0, parts);
  if (size < 0) return false;
  std::vector<uint8_t> record(size_t(size) + 4);
  for (int i = 0; i < 4; ++i) record[size_t(i)] = uint8_t(kRecordVersion >> (8 * i));
  if (m_creator->WriteToBuffer(record.data() + 4, size, parts) != size) return false;
  auto made = std::make_unique<CClipSaveAddr>();
  made->SetBuffer(record.data(), long(record.size()));
  CString text;
  GetAddressText(text);
  made->setText(QString::fromUtf16(text.GetString(), text.GetLength()));
  data = std::move(made);
  return true;
}

void CAddressEditCtrl::OnCopyFailed() {
  AfxMessageBox(u"The selected recipients could not be copied.", MB_OK | MB_ICONEXCLAMATION);
}

bool CAddressEditCtrl::QueryAcceptData(const QMimeData& data, bool really) {
  std::vector<uint8_t> record;
  const bool hasRecord = CClipSaveAddr::GetBuffer(data, &record, kMostRecordBytes);
  if (!hasRecord && !data.hasText()) return false;
  if (!really) return true;
  if (hasRecord) {
    if (!m_creator || record.size() < 4 || record[0] != kRecordVersion) return true;
    std::vector<IAddrBit*> parts;
    m_creator->CreateFromBuffer(record.data() + 4, long(record.size() - 4), &parts);
    for (IAddrBit* part : parts) {
      InsertAddress(part);
      part->Release();
    }
    return true;
  }
  const QString text = data.text();
  if (!text.isEmpty()) ReplaceSel(reinterpret_cast<const WCHAR*>(text.utf16()), TRUE);
  return true;
}

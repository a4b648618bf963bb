#pragma once
// The two pieces of a recipient field: the text object that stands for one address part, and
// the data that carries selected parts in "ZT Mail Address Format".
//
// On the system this was written for they were registered classes of a mail-address server
// (AddrBitMail {B40596CA-EA26-48FA-B6F8-82DDBA40DAC2} with IAddrBitMail
// {E9DB2359-BB17-456D-800C-BB5BF40025DB}; ClipSaveAddr {46DAB03E-B6F6-4492-9ECF-BA048BAF2AD6} with
// IClipSaveAddr {015AC94B-5D52-497D-A639-2C9658784D42}; type library
// {78A83128-A880-4028-8AE9-342345452521}, application id {CC49B954-E9AB-413F-8001-F9E1AEA82B18}).
// Here the field holds them itself, and nothing is registered.
#include <QMimeData>

#include <cstdint>
#include <vector>

#include "PubKit/MailAddress.h"
#include "platform/ui/RichEditCtrl.h"

namespace MailAddress {

class CAddrBitMail : public IRichEditObject {
public:
  CAddrBitMail() = default;
  ~CAddrBitMail() override;
  CAddrBitMail(const CAddrBitMail&) = delete;
  CAddrBitMail& operator=(const CAddrBitMail&) = delete;

  void SetAddrValue(const CString& title, long cx, long cy, uintptr_t data);
  // A new reference to the held part, or null.
  IAddrBit* GetDataHolder() const;
  // Holds the part with a reference of its own, releasing the one held before.
  void PutDataHolder(IAddrBit* part);
  bool GetSelected() const { return m_selected; }
  void PutSelected(bool selected) { m_selected = selected; }
  const CString& GetTitle() const { return m_title; }
  // The font the title is drawn in; the field's own.
  void SetFont(const LOGFONT& font) { m_font = font; }

  QSizeF GetExtent() const override { return QSizeF(double(m_cx), double(m_cy)); }
  // The part draws its title and line; a selected part is shown inverted.
  void Draw(QPainter& painter, const QRectF& place) override;

private:
  CString m_title{u"<empty>"};
  long m_cx = 0, m_cy = 0;
  uintptr_t m_data = 0;  // kept, never used
  bool m_selected = false;
  IAddrBit* m_holder = nullptr;
  LOGFONT m_font{};
};

// The clipboard format's number, registered on first use.
UINT AddressClipboardFormat();

// The record of a copied selection under the format's MIME type, as a copy of its bytes.
class CClipSaveAddr : public QMimeData {
public:
  // False, and nothing kept, for no bytes.
  bool SetBuffer(const uint8_t* buffer, long size);
  // The record that data of a paste or drop carries; false when it has none or more than the
  // limit.
  static bool GetBuffer(const QMimeData& data, std::vector<uint8_t>* bytes, size_t limit);
};

}  // namespace MailAddress

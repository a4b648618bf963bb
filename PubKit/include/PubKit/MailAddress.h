#pragma once
// Address parts of a mail: a person, a box, an expression group or a typed address, each with
// its binary part record (version, type, title and address, little-endian, UTF-16 texts), and the
// address-list buffer that carries a selection of parts between windows: tag 2 and a part
// record per part, ended by tag 3.
#include <array>
#include <cstdint>
#include <vector>

#include "PubKit/PubKitApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

class CDC;

namespace MailAddress {

using InterfaceId = std::array<uint8_t, 16>;
// {306251C2-EF3B-4F76-9407-5B696CE82F4E}
inline constexpr InterfaceId IID_IAddrBit = {0xC2, 0x51, 0x62, 0x30, 0x3B, 0xEF, 0x76, 0x4F,
                                              0x94, 0x07, 0x5B, 0x69, 0x6C, 0xE8, 0x2F, 0x4E};

enum EAddrBitType : int32_t { abtSimple = 0, abtPerson = 1, abtPosition = 2, abtGroup = 3, abtOle = 4 };

class PUBKIT_API IAddrBit {
public:
  virtual HRESULT QueryInterface(const InterfaceId& id, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual ~IAddrBit() = default;
  // A new part of the same class and contents, unreferenced, owned by the caller.
  virtual IAddrBit* Clone() const = 0;
  virtual bool GetAddressString(CString& address) = 0;
  virtual bool GetAddressTitle(CString& title) = 0;
  virtual EAddrBitType GetAddrBitType() const = 0;
  // save: writes the part record into the buffer (a null buffer asks its size); the size says
  // what the buffer holds and becomes the bytes written or read. Otherwise reads one record.
  virtual bool OleSerialize(uint8_t* buffer, long* size, bool save) = 0;
  // Draws the title with a line below it; bit 0 of flags marks the part selected, which the
  // address field shows itself.
  virtual bool DrawAddrBit(CDC* dc, const RECT* rect, DWORD flags) = 0;
  virtual long GetOleSaveVer() const = 0;
};

// The reference count: starts at 0, the last Release destroys the part. A copy is a new part,
// with a count of its own.
class PUBKIT_API CUnk : public IAddrBit {
public:
  CUnk() = default;
  CUnk(const CUnk&) : IAddrBit() {}
  CUnk& operator=(const CUnk&) { return *this; }
  HRESULT QueryInterface(const InterfaceId& id, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

private:
  ULONG m_references = 0;
};

// The record written from the title and the address, drawing from the title.
class PUBKIT_API CAddrBit : public CUnk {
public:
  bool OleSerialize(uint8_t* buffer, long* size, bool save) override;
  bool DrawAddrBit(CDC* dc, const RECT* rect, DWORD flags) override;
  long GetOleSaveVer() const override { return 1; }
  bool GetAddressTitle(CString& title) override { return GetAddressString(title); }
};

class PUBKIT_API CAddrPersonBit : public CAddrBit {
public:
  CAddrPersonBit(XChPerson* person, long fieldId);
  IAddrBit* Clone() const override;
  // The person's value of the field, as text.
  bool GetAddressString(CString& address) override;
  EAddrBitType GetAddrBitType() const override { return abtPerson; }
  XChPerson* GetPerson() const { return m_person.get(); }

private:
  XPtr<XChPerson> m_person;
  long m_fieldId;
};

class PUBKIT_API CAddrPositionBit : public CAddrBit {
public:
  CAddrPositionBit(XChPosition* position, long fieldId);
  IAddrBit* Clone() const override;
  // The text of the box's shown field of that id.
  bool GetAddressString(CString& address) override;
  EAddrBitType GetAddrBitType() const override { return abtPosition; }
  XChPosition* GetPosition() const { return m_position.get(); }

private:
  XPtr<XChPosition> m_position;
  long m_fieldId;
};

class PUBKIT_API CAddrGroupBit : public CAddrBit {
public:
  CAddrGroupBit(XChExpGroup* group, long fieldId);
  IAddrBit* Clone() const override;
  // The group's name.
  bool GetAddressString(CString& address) override;
  EAddrBitType GetAddrBitType() const override { return abtGroup; }
  XChExpGroup* GetXGroup() const { return m_group.get(); }

private:
  XPtr<XChExpGroup> m_group;
  long m_fieldId;
};

// A part read back from a record: complete only once a record was read into it.
class PUBKIT_API CAddrOleBit : public CAddrBit {
public:
  IAddrBit* Clone() const override;
  bool GetAddressString(CString& address) override;
  bool GetAddressTitle(CString& title) override;
  EAddrBitType GetAddrBitType() const override { return abtOle; }
  bool OleSerialize(uint8_t* buffer, long* size, bool save) override;
  void SetOleAddrBitData(const CString& title, const CString& address);

  // One part record from the buffer as a new part: the bytes read, or -1.
  static long CreateFromBuffer(IAddrBit** out, const uint8_t* buffer, long size);

private:
  bool m_read = false;
  CString m_title, m_address;
};

// A typed address; it has no record and is not drawn.
class PUBKIT_API CAddrSimple : public CUnk {
public:
  explicit CAddrSimple(const CString& text) : m_text(text) {}
  IAddrBit* Clone() const override { return new CAddrSimple(m_text); }
  bool GetAddressString(CString& address) override;
  bool GetAddressTitle(CString& title) override;
  EAddrBitType GetAddrBitType() const override { return abtSimple; }
  bool OleSerialize(uint8_t*, long*, bool) override { return false; }
  bool DrawAddrBit(CDC*, const RECT*, DWORD) override { return false; }
  long GetOleSaveVer() const override { return -1; }

private:
  CString m_text;
};

// The address-list buffer of a selection of parts.
class PUBKIT_API CSimpleAddrCreator {
public:
  // The bytes written, or for a null buffer the bytes needed; a part that cannot write its
  // record, or that no longer fits, ends the list there.
  long WriteToBuffer(uint8_t* buffer, long size, const std::vector<IAddrBit*>& parts) const;
  // Appends one read part per entry, each with a reference the list owns; false for a damaged
  // entry (the parts before it stay).
  bool CreateFromBuffer(const uint8_t* buffer, long size, std::vector<IAddrBit*>* parts) const;
};

// The addresses of a typed text: its pieces between semicolons, trimmed, the empty ones left out.
PUBKIT_API bool GetAddressFromString(const CString* text, std::vector<CString>* out);

}  // namespace MailAddress

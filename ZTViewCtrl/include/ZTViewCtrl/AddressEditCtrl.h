#pragma once
// The recipient field of the mail dialogs: each recipient that is a person, a box or a group is
// one underlined object in the text, followed by "; ", and plain addresses may be typed between
// them. Copy, cut and drag carry the selected recipients in "ZT Mail Address Format" (a 32-bit
// version 1, then the address-list buffer) beside their text; paste and drop take that format or
// plain text.
#include <list>
#include <memory>

#include "PubKit/IMailAddress.h"
#include "PubKit/MailAddress.h"
#include "platform/ui/RichEditCtrl.h"

class CAddressEditCtrl : public CRichEditCtrl {
public:
  static constexpr uint32_t kRecordVersion = 1;
  // The most lines the field grows to.
  static constexpr int kMostLines = 4;

  // The listener's RecalcLayout follows each size the field asks for; either may be null.
  CAddressEditCtrl(MailAddress::IDataReciver* listener, MailAddress::CSimpleAddrCreator* creator);
  ~CAddressEditCtrl() override;

  // At the selection: a recipient as its object, then "; ".
  void InsertAddress(MailAddress::IAddrBit* part);
  bool SetAddresses(std::list<MailAddress::IAddrBit*>& parts);
  // Appends the recipients, objects first, then the typed addresses; each carries one
  // reference the caller releases.
  bool GetAddresses(std::list<MailAddress::IAddrBit*>& parts);
  void GetAddressText(CString& text);
  void ClearAddresses();
  // Whether the asked format is the address format.
  BOOL CanPaste(UINT format = 0) const override;
  // The height the field asked for last, at most kMostLines lines.
  CRect GetRequestedRect() const { return m_requested; }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSelChangeNotify(const SELCHANGE& change) override;
  void OnRequestResizeNotify(const REQRESIZE& request) override;
  // False, with nothing offered, when the selection's record cannot be written.
  bool GetClipboardData(std::unique_ptr<QMimeData>& data) override;
  void OnCopyFailed() override;
  bool QueryAcceptData(const QMimeData& data, bool really) override;

private:
  bool ShowAddress(MailAddress::IAddrBit* part);
  // The parts of the objects inside the selection, in the text's order, not referenced.
  std::vector<MailAddress::IAddrBit*> SelectedParts() const;

  MailAddress::IDataReciver* m_listener;
  MailAddress::CSimpleAddrCreator* m_creator;
  CRect m_requested{0, 0, 0, 0};
  UINT m_format;
};

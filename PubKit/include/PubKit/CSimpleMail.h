#pragma once
// A mail over the project: its recipient lists, the project's fields as columns and the primary
// e-mail field (the last field of the e-mail category marked as primary), and the recipient limit.
// Rows of the selection dialog are the project's boxes.
#include <array>
#include <map>

#include "PubKit/CAddrList.h"
#include "PubKit/IMailAddress.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace MailAddress {

struct tagSVisibleField {
  bool visible = true;
  CString name;
};

class PUBKIT_API CSimpleMail : public IMailAddress {
public:
  explicit CSimpleMail(XProject* project);

  bool getColumnIds(std::vector<int>* ids) override;
  bool isColumnVisible(int id) override;
  bool SetColumnVisible(int id, bool visible) override;
  bool getColumnNameById(int id, CString* name) override;
  bool setColumnPlace(int id, int place) override;
  int getColumnPlace(int id) override;
  bool getTitle(AddrBitList* parts, EAddAddr which) override { return getAddrs(parts, which); }
  bool getTitle(CString* text, EAddAddr which) override { return getAddrs(text, which); }
  bool getAddrs(AddrBitList* parts, EAddAddr which) override;
  bool getAddrs(CString* text, EAddAddr which) override;
  int getAddrsCount(EAddAddr which) override;
  bool addAddr(IAddrBit* part, EAddAddr which) override;
  int addAddr(const CString* text, EAddAddr which) override;
  bool setAddr(const AddrBitList* parts, EAddAddr which) override;
  bool setAddr(const CString* text, EAddAddr which) override;
  IMailSelector* GetCurSelected() override { return nullptr; }
  bool SetSelector(IMailSelector*) override { return false; }
  bool RefillData(IDataReciver* receiver) override;
  bool RefillSelector(IDataReciver*) override { return false; }
  bool GetMailByData(CString* address, unsigned long data) override;
  int GetPrimaryEmailId() override { return m_primaryEmailId; }
  XProject* GetProject() override { return m_project.get(); }

  int GetRecipientCount() const { return m_recipientLimit; }
  void SetRecipientCount(int limit) { m_recipientLimit = limit; }

protected:
  static bool Known(EAddAddr which) { return which >= eaTo && which <= eaBcc; }
  CAddrList& List(EAddAddr which) { return m_lists[size_t(which)]; }
  // The visible columns' field ids in their order.
  std::vector<int> VisibleColumns() const;
  void AnnounceColumns(IDataReciver* receiver, const std::vector<int>& columns);

private:
  XPtr<XProject> m_project;
  std::array<CAddrList, 3> m_lists;
  std::map<int, tagSVisibleField> m_columns;
  std::map<int, int> m_places;  // place to field id
  int m_primaryEmailId = -1;
  int m_recipientLimit = 25;
};

// A recipient's text may not carry a line break into the mail's headers.
PUBKIT_API bool IsSafeRecipient(IAddrBit* part);

}  // namespace MailAddress

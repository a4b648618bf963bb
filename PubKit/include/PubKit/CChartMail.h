#pragma once
// A mail made for a chart, a group or another project object: the selection dialog picks its
// recipients through the project's selectors, and its rows are persons or boxes.
#include "PubKit/CSimpleMail.h"
#include "vlx/XChReports.h"

namespace MailAddress {

class PUBKIT_API CChartMail : public CSimpleMail {
public:
  CChartMail(XProject* project, vlx::XObj* source);

  IMailSelector* GetCurSelected() override { return m_selector.get(); }
  bool SetSelector(IMailSelector* selector) override;
  bool RefillData(IDataReciver* receiver) override;
  bool RefillSelector(IDataReciver* receiver) override;
  bool GetMailByData(IAddrBit** part, unsigned long data) override;
  bool GetMailByData(CString* address, unsigned long data) override;

protected:
  vlx::XObj* Source() const { return m_source.get(); }

private:
  XPtr<IMailSelector> m_selector;
  XPtr<vlx::XObj> m_source;
};

// A mail to the people of an expression group: To holds the group itself while the group flag
// is set, and sends to each of its members.
class PUBKIT_API CGroupMail : public CChartMail {
public:
  CGroupMail(XProject* project, XChExpGroup* group, vlx::XObj* source);

  bool getTitle(AddrBitList* parts, EAddAddr which) override;
  bool getAddrs(AddrBitList* parts, EAddAddr which) override;
  int getAddrsCount(EAddAddr which) override;
  bool setAddr(const AddrBitList* parts, EAddAddr which) override;
  using CChartMail::getAddrs;
  using CChartMail::getTitle;
  using CChartMail::setAddr;

  bool IsGroupAddressed() const { return m_groupFlag; }

private:
  std::vector<XPtr<XChPerson>> Members() const;

  XPtr<XChExpGroup> m_group;
  bool m_groupFlag = true;
};

}  // namespace MailAddress

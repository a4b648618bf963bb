#pragma once
// Whom a mail from the chart program goes to, as the send and selection dialogs see it: three
// recipient lists of address parts, the project's fields as the columns of the people picked
// from the chart, the field that holds e-mail addresses and the selectors to pick people from.
#include <vector>

#include "PubKit/MailAddress.h"
#include "PubKit/MailSelectors.h"
#include "PubKit/PubKitApi.h"

class XProject;

namespace MailAddress {

enum EAddAddr : int { eaTo = 0, eaCc = 1, eaBcc = 2 };

// Parts handed out by a mail carry one reference each, which the receiver releases.
using AddrBitList = std::vector<IAddrBit*>;

// What the selection dialog offers a mail to fill it.
class PUBKIT_API IDataReciver {
public:
  // The dialog places its controls again (an address field asked for another size).
  virtual void RecalcLayout() = 0;
  virtual void AddColumn(int column, const CString& name) = 0;
  // The object is the person or box of the row; the dialog hands it back to GetMailByData.
  virtual void SetCell(int column, int row, const CString& text, vlx::XObj* object) = 0;
  virtual void AddSelector(const CString& title, IMailSelector* selector) = 0;

protected:
  ~IDataReciver() = default;
};

class PUBKIT_API IMailAddress {
public:
  virtual ~IMailAddress() = default;
  virtual bool getColumnIds(std::vector<int>* ids) = 0;
  virtual bool isColumnVisible(int id) = 0;
  virtual bool SetColumnVisible(int id, bool visible) = 0;
  virtual bool getColumnNameById(int id, CString* name) = 0;
  virtual bool setColumnPlace(int id, int place) = 0;
  virtual int getColumnPlace(int id) = 0;
  // The parts to show in an address field.
  virtual bool getTitle(AddrBitList* parts, EAddAddr which) = 0;
  virtual bool getTitle(CString* text, EAddAddr which) = 0;
  // The parts really sent to.
  virtual bool getAddrs(AddrBitList* parts, EAddAddr which) = 0;
  virtual bool getAddrs(CString* text, EAddAddr which) = 0;
  virtual int getAddrsCount(EAddAddr which) = 0;
  virtual bool addAddr(IAddrBit* part, EAddAddr which) = 0;
  // The number of addresses added, negated when the recipient limit stopped the adding.
  virtual int addAddr(const CString* text, EAddAddr which) = 0;
  virtual bool setAddr(const AddrBitList* parts, EAddAddr which) = 0;
  virtual bool setAddr(const CString* text, EAddAddr which) = 0;
  virtual IMailSelector* GetCurSelected() = 0;
  virtual bool SetSelector(IMailSelector* selector) = 0;
  virtual bool RefillData(IDataReciver* receiver) = 0;
  virtual bool RefillSelector(IDataReciver* receiver) = 0;
  // The address of a row's object: a new part with one reference, or its text.
  virtual bool GetMailByData(IAddrBit** part, unsigned long data) = 0;
  virtual bool GetMailByData(CString* address, unsigned long data) = 0;
  virtual int GetPrimaryEmailId() = 0;
  virtual XProject* GetProject() = 0;
};

}  // namespace MailAddress

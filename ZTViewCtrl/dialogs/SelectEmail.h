#pragma once
// Picking recipients from the people of a project: the Select E-mail dialog shows the people of
// one source (a chart, a sub-chart, a group...) as a table, filters it by name and moves rows
// into To, Cc and Bcc; its Select Fields dialog chooses and orders the table's columns. The
// mail fills the table through the dialog's IDataReciver.
#include <QRect>

#include <map>
#include <vector>

#include "PubKit/IMailAddress.h"
#include "PubKit/MailSelectors.h"
#include "ZTViewCtrl/AddressEditCtrl.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/SizeDialog.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XPtr.h"

class CListBox;

namespace MailAddress {

class CSelectEmail : public CSizeDialog, public IDataReciver {
public:
  static constexpr UINT IDD = 13060;
  static constexpr int IDC_NAME = 13088, IDC_SOURCE = 13084, IDC_SOURCE_LABEL = 13104, IDC_LIST = 13090,
                       IDC_FIELDS = 13077, IDC_TO = 13091, IDC_CC = 13092, IDC_BCC = 13093,
                       IDC_BUTTON_TO = 13094, IDC_BUTTON_CC = 13096, IDC_BUTTON_BCC = 13097;
  static constexpr UINT IDS_ENTIRE_CHART = 12446;
  static constexpr int kLeastWidth = 418, kLeastHeight = 497;

  CSelectEmail(CWnd* parent, IMailAddress* mail, CSimpleAddrCreator* creator);

  void RecalcLayout() override;
  void AddColumn(int column, const CString& name) override;
  void SetCell(int column, int row, const CString& text, vlx::XObj* object) override;
  void AddSelector(const CString& title, IMailSelector* selector) override;

  // The field the rows go to; the caller may set it before the dialog runs.
  EAddAddr m_target = eaTo;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy);
  void OnSourceChange();
  void OnNameChange();
  void OnFields();
  void OnButtonTo() { AddTo(eaTo); }
  void OnButtonCc() { AddTo(eaCc); }
  void OnButtonBcc() { AddTo(eaBcc); }
  void OnListDoubleClick(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  struct CAnchor {
    QRect place;
    bool right, bottom, widen;
  };
  CListCtrl List();
  CAddressEditCtrl& Edit(EAddAddr which) { return m_edits[size_t(which)]; }
  void AddTo(EAddAddr which);
  // Every row and column again from the mail, and the columns sized to their texts.
  void Refill();
  void SizeColumns();
  void RecordAnchors();
  void ApplyAnchors();

  IMailAddress* m_mail;
  CAddressEditCtrl m_edits[3];
  std::vector<XPtr<IMailSelector>> m_selectors;  // the sources in the combo's order
  std::map<int, CAnchor> m_anchors;
  QSize m_openedSize;
  bool m_twoLines = false;  // a chart source draws on two lines
};

class CSelMailOptionsDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 13061;
  static constexpr int IDC_AVAILABLE = 13095, IDC_DISPLAYED = 13096, IDC_ADD = 12230, IDC_REMOVE = 12232,
                       IDC_ADD_ALL = 12231, IDC_REMOVE_ALL = 13080, IDC_UP = 13081, IDC_DOWN = 13082;
  enum EMoveString { msUp = -1, msDown = 1 };

  CSelMailOptionsDlg(IMailAddress* mail, CWnd* parent);
  int GetHelpID() override { return 350; }
  // Moves the item one place up or down keeping its data and selection; false when it would leave
  // the list.
  static bool MoveString(CListBox& list, EMoveString direction, int index);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAdd() { MoveSelected(IDC_AVAILABLE, IDC_DISPLAYED, false); }
  void OnRemove() { MoveSelected(IDC_DISPLAYED, IDC_AVAILABLE, false); }
  void OnAddAll() { MoveSelected(IDC_AVAILABLE, IDC_DISPLAYED, true); }
  void OnRemoveAll() { MoveSelected(IDC_DISPLAYED, IDC_AVAILABLE, true); }
  void OnUp() { MoveDisplayed(msUp); }
  void OnDown() { MoveDisplayed(msDown); }
  void UpdateButtons();
  DECLARE_MESSAGE_MAP()

private:
  void MoveSelected(int from, int to, bool all);
  void MoveDisplayed(EMoveString direction);

  IMailAddress* m_mail;
};

}  // namespace MailAddress

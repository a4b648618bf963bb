#pragma once
// A list of the composite profile page that tells the page when the user clicked into it.
#include <QObject>

#include "platform/ui/ListCtrl.h"

class CCompositeProfDlg;

class CClkListBox : public CListCtrl {
public:
  explicit CClkListBox(CCompositeProfDlg* owner) : m_owner(owner) {}
  // Attaches the page's control; its presses are heard from then on.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

private:
  // Hears a left press once the list itself has handled it.
  class CPressWatch : public QObject {
  public:
    explicit CPressWatch(CClkListBox& list) : m_list(list) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CClkListBox& m_list;
  };

  CCompositeProfDlg* m_owner;
  CPressWatch m_watch{*this};
};

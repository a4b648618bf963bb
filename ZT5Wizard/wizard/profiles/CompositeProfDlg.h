#pragma once
// The page of a composite profile: which of the project's standard profiles it shows together and
// which as tabs, in which order, and the way to its layout and conditions.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/ListCtrl.h"
#include "sheets/IXPropEvent.h"
#include "vlx/XPtr.h"
#include "wizard/profiles/ClkListBox.h"
#include "wizard/profiles/ProfileDlg.h"
#include "wizard/profiles/ProfilePage.h"

class ZT5WIZARD_API CCompositeProfDlg : public CProfilePage, public IXPropEvent {
public:
  enum {
    IDD = 5450,
    IDC_GROUP = 5385,
    IDC_AVAILABLE = 5440,
    IDC_PROFILES_LABEL = 5278,
    IDC_PROFILES = 5443,
    IDC_ADD_PROFILE = 1013,
    IDC_REMOVE_PROFILE = 4560,
    IDC_TABS_LABEL = 5447,
    IDC_TABS = 5444,
    IDC_ADD_TAB = 5441,
    IDC_REMOVE_TAB = 5442,
    IDC_UP = 5445,
    IDC_DOWN = 5446,
    IDC_FORMAT = 4773,
    IDC_LAYOUT = 5448,
    IDC_CONDITIONS = 5449
  };
  // Which list the moves work on.
  enum EActive : int { kProfilesActive = 1, kTabsActive = 2 };

  CCompositeProfDlg(XProfile* profile, XProject* project, CWnd* parent, CProfileDlg* dialog);

  bool Apply() override;
  bool Refresh() override;

  // The format sheet's changes go into the profile's look at once.
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override;
  void OnFormat();

  // A click into one of the chosen lists makes it the one the moves work on.
  void OnListClicked(CClkListBox* list);
  CListCtrl& Available() { return m_available; }
  CListCtrl& Profiles() { return m_profiles; }
  CListCtrl& Tabs() { return m_tabs; }

protected:
  BOOL OnInitDialog() override;
  void Arrange() override;
  void OnAddProfile() { MoveEntry(m_available, m_profiles); }
  void OnRemoveProfile() { MoveEntry(m_profiles, m_available); }
  void OnAddTab() { MoveEntry(m_available, m_tabs); }
  void OnRemoveTab() { MoveEntry(m_tabs, m_available); }
  void OnUp() { Step(-1); }
  void OnDown() { Step(1); }
  void OnLayout();
  void OnConditions();
  void OnItemChanged(NMHDR*, LRESULT*) { UpdateButtons(); }
  DECLARE_MESSAGE_MAP()

private:
  void FillAvailable();
  // The selected entry moved to the end of the other list; the lists go into the profile.
  void MoveEntry(CListCtrl& from, CListCtrl& to);
  // The active list's selected entry one place up (-1) or down (1).
  void Step(int by);
  void Store();
  void UpdateButtons();
  CListCtrl& ActiveList() { return m_active == kTabsActive ? static_cast<CListCtrl&>(m_tabs) : m_profiles; }

  XPtr<XProfile> m_profile;
  XPtr<XProject> m_project;
  CListCtrl m_available;
  CClkListBox m_profiles{this}, m_tabs{this};
  CProfileDlg* m_dialog;
  int m_active = kProfilesActive;
};

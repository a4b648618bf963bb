#pragma once
// "Profile Settings": a profile's name and kind, with the page of the chosen kind below them.
// Every page is made with the dialog; only the page of the kind in force at OK is applied.
#include <map>
#include <memory>

#include "Widgetry/XProfile.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "vlx/XPtr.h"

class IApplyer;
class ICallCondFormat;
class XChProfile;
class XProject;

// A page of the dialog, as the dialog sees it.
class IProfileMethodHelper {
public:
  virtual bool Create(CWnd* parent) = 0;
  // The page's settings go into the profile.
  virtual bool Apply() = 0;
  // The page's buttons and the dialog's OK are brought up to date.
  virtual bool Refresh() = 0;
  virtual void Move(const RECT* rect) = 0;
  // 0 x 0 while the page has no window.
  virtual bool GetMinSize(SIZE* out) = 0;
  virtual ~IProfileMethodHelper() = default;
};

// The dialog's place-holder of a page: it makes the page in itself and hands it its size.
class CDlgStatic {
public:
  void Host(IProfileMethodHelper* page) { m_page = page; }
  IProfileMethodHelper* Page() const { return m_page; }
  void Attach(CWnd* control);
  void Size();
  CWnd* Control() const { return m_control; }

private:
  IProfileMethodHelper* m_page = nullptr;
  CWnd* m_control = nullptr;
};

class ZT5WIZARD_API CProfileDlg : public ETSLayoutDialog {
public:
  enum {
    IDD = 5451,
    IDC_NAME = 5219,
    IDC_TYPE_GROUP = 5360,
    IDC_STANDARD = 4781,
    IDC_HTML = 4782,
    IDC_COMPOSITE = 4708,
    IDC_STANDARD_PAGE = 4857,
    IDC_HTML_PAGE = 4858,
    IDC_COMPOSITE_PAGE = 4859
  };
  CProfileDlg(XProfile* profile, XProject* project, CWnd* parent);
  ~CProfileDlg() override;
  int GetHelpID() override { return 115; }

  // Shows the page of the kind; unless forced, the present kind changes nothing.
  bool SelectKind(int type, bool force);
  // A page's word on OK, heard only for the present kind.
  void EnableOK(bool enable, int type);
  // The page of a kind; null for a kind without one.
  IProfileMethodHelper* PageOf(int type) const;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy);
  void OnStandard() { SelectKind(XProfile::kStandard, false); }
  void OnHtml() { SelectKind(XProfile::kHtml, false); }
  void OnComposite() { SelectKind(XProfile::kComposite, false); }
  DECLARE_MESSAGE_MAP()

private:
  // The dialog is at least as large as when it opened and as the shown page needs.
  void KeepMinSize();

  XPtr<XProfile> m_profile;
  XPtr<XProject> m_project;
  std::map<int, CDlgStatic*> m_places;
  CDlgStatic m_standard, m_html, m_composite;
  std::unique_ptr<IProfileMethodHelper> m_standardPage, m_htmlPage, m_compositePage;
  CSize m_startSize;
};

// Edits the profile (null: a new one) in the dialog until its name is given and free, and saves
// it inside the applier's step; false, with the step rolled back, when nothing was saved.
ZT5WIZARD_API bool DoCallProfileDlg(XProject* project, XChProfile* profile, ICallCondFormat* caller, IApplyer* applyer,
                                    CWnd* parent);

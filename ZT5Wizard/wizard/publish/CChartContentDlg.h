#pragma once
// Whether a PowerPoint job's slides link to its contents and index pages. Each link comes in
// and goes out as a flag word: kNotIncluded when it is left out, kNotOffered when it cannot be
// chosen (its box greyed, the link left out).
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/Dialog.h"

class ZT5WIZARD_API CChartContentDlg : public CDialog {
public:
  static constexpr UINT IDD = 5009;
  enum : int { IDC_LINK_CONTENTS = 4780, IDC_LINK_INDEX = 4806 };
  static constexpr int kNotIncluded = 1, kNotOffered = 2;

  CChartContentDlg(int contentsLink, int indexLink, CWnd* parent = nullptr);

  int GetContentsLink() const { return m_links[0]; }
  int GetIndexLink() const { return m_links[1]; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  int m_links[2];
};

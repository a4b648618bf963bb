#pragma once
// The project's profiles as editable copies for the Manage dialog and the profile dialog: added,
// copied, renamed, reordered, edited and deleted here, written back in one pass.
#include "Widgetry/ItemsHolder.h"
#include "Widgetry/XProfile.h"
#include "ZT5Wizard/ZT5WizardApi.h"

class ICallCondFormat;

class ZT5WIZARD_API XProfileHolder : public XItemsHolder<XChProfile, XProfile> {
public:
  // The texts of new names ("Profile%d") and of the refused ones.
  static constexpr UINT kNameFormat = 5427, kNameEmpty = 4645, kNameTaken = 4621;

  explicit XProfileHolder(ICallCondFormat* caller = nullptr) : m_caller(caller) {}

  void LoadProfiles(XProject* project, long currentId);
  void SaveProfiles(XProject* project);
  // "Profile<n>".
  static CString FormanName(int n);

  bool Copy(int index) override;
  void SetNameAt(int index, const CString& name) override;
  bool ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;
  bool AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;

protected:
  // The Profile Settings dialog.
  bool RunItemDialog(XProfile* profile, bool adding, CWnd* parent, XProject* project, IConstantEdit* constants) override;

private:
  ICallCondFormat* m_caller;
};

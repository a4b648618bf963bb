#pragma once
// The format sheet of a composite profile: one "Color and Lines" page that also says whether the
// profile's name shows and opens the program's font sheet over the profile's text. The page keeps
// the chosen font until this sheet applies.
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "sheets/CXBoxFmtPg.h"

class ZT5WIZARD_API CXProfileFmtPg : public CXBoxFmtPg, public IXPropEvent {
public:
  static constexpr EPgType kProfilePage = EPgType(23);
  static constexpr DWORD F_SHOW_NAME = 0x20;

  CXProfileFmtPg(CStdPropList* list, UINT captionId);

  EPgType getPgType() override { return kProfilePage; }
  XProperty* getXProperty() override { return nullptr; }
  bool fillApplyList(CStdPropList* list) override;

  // The font sheet's apply: its text is kept for this sheet's own apply.
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return 17; }

  const CTextStyle& getText() const { return *m_text; }
  const CProfileStyle& getProfile() const { return *m_profile; }

protected:
  BOOL OnInitDialog() override;
  void OnShowName();
  void OnFont();
  DECLARE_MESSAGE_MAP()

private:
  XPtr<CPropT<CTextStyle, XP_TEXT>> m_text;
  XPtr<CPropT<CProfileStyle, XP_PROFILE>> m_profile;
};

class ZT5WIZARD_API CXProfilePropSheet : public CXNewPropSheet {
public:
  // The composite profile's format sink answers this type.
  static constexpr IXPropEvent::EPropEventType kProfileSink = 8;

  CXProfilePropSheet(UINT captionId, CStdPropList* list, CWnd* parent);
  // Its one page, when the list's sink is a profile's; the start is not used.
  void buildPages(EPgType start) override;

protected:
  void adjustSheetSize() override;
};

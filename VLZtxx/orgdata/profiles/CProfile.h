#pragma once
// A profile: the detail sheet the views show for a box. Standard (a list of items), HTML (a text
// of the user's own) or composite (other profiles as parts and tabs). The kind follows from what
// was last given to it and is never stored.
#include <map>
#include <vector>

#include "objects/core/CDataTNamed.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/profiles/CProfileItem.h"
#include "orgdata/profiles/CProfileRules.h"
#include "vlx/XChReports.h"

namespace vlx {

class CProfile : public XChProfile, public CDataTNamed, public XFieldNotices {
public:
  enum EKind : BYTE { kEmpty = 0, kHtml = 1, kStandard = 2, kComposite = 3 };
  static constexpr LONG kFillValue = 26, kHtmlValue = 35, kLowFlagsValue = 48, kFrameValue = 74, kShadowValue = 90,
                        kHighFlagsValue = 96, kKindValue = 112, kPartValue = 138, kTabValue = 154, kFontValue = 170,
                        kTextFormatValue = 186, kTextShadowValue = 202, kWidthValue = 214, kPartMoveValue = 229,
                        kBeforeValue = -20, kAfterValue = -36, kMemberValue = -52;
  static constexpr BYTE kExcluded = 0x2;
  static constexpr DWORD kChanged = 4;
  // What writing for an older file version leaves out, so that the save path can warn.
  enum ELoss : DWORD {
    kLosesFrame = 0x1,        // below 6.0: the box frame and flags above bit 0
    kLosesShadowFlags = 0x2,  // below 7.0: the box shadow and flags 2 to 6
    kLosesComposite = 0x4,    // below 7.0: parts, tabs, widths and the heading formats
    kLosesItems = 0x8,        // below 6.0: items whose field definition is gone
  };

  using CDataTNamed::CDataTNamed;

  // XChProfile
  LONGLONG GetKey64() override { return (static_cast<LONGLONG>(GetClassId()) << 32) | static_cast<DWORD>(m_key); }
  LONG GetId() override { return m_key; }
  // The HTML text comes as the user gave it, box values not yet placed into it: whoever places
  // them (panels, publishers) must escape each value for HTML.
  bool GetProfileStyle(CProfileStyle& style) override;
  void EnumProfileItems(XIterator** items) override;
  bool CreateProfileItem(XChProfileItem** item, LONG fieldId, XChProfileItem* before) override;
  void EnumCompositeParts(bool tabs, XIterator** parts, XChPosition* box) override;
  void AddCompositePart(bool tabs, XChProfile* part) override;
  void MoveCompositePart(XChProfile* part, XChProfile* before) override;
  void CreateClampingItem(CClampingState& holder, XChBoxDesign** design) override { m_rules.CreateItem(holder, design); }
  LONG GetLabelClamping(XChClamping** clamping) override { return m_rules.HandOut(CProfileRules::kLabelId, clamping); }
  LONG GetClamping(XChClamping** clamping) override { return m_rules.HandOut(CProfileRules::kMainId, clamping); }
  // With a real box, the main rules that hold for it come over the profile's own style.
  void GetShadowStyleFor(CShadowStyle& style, XChPosition* box) override;
  void GetBoxStyleFor(CBoxStyle& style, XChPosition* box) override;

  // The data object
  LONG GetClassId() override { return kProfileClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;

  // XFieldNotices: after a schema change the item of the field switches its value look.
  void OnFieldKindChanging(XDataUnknown*, LONG) override {}
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanged(XDataUnknown*, LONG) override {}
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown*) override {}
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  BYTE Kind() const { return m_kind; }
  BYTE Flags() const { return m_flags; }
  const CString& HtmlText() const { return m_html; }  // as given; see GetProfileStyle
  std::vector<LONG> ItemIds() const;
  std::vector<LONG> PartIds(bool tabs) const;
  LONG PartWidth(LONG profileId) const;
  // Whether this profile shows the other one, directly or through its parts and tabs.
  bool Shows(const CProfile* other) const;
  DWORD LossesFor(DWORD version) const;

private:
  using Parts = std::vector<XPtr<CProfile>>;

  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  void announce(DWORD code = kChanged);
  void takeDefaults();
  template <class Style, EXProperty N>
  void styleFor(Style& style, XChPosition* box);
  template <class T>
  void recordValue(LONG id, const T& old, const T& next);
  CProfile* profileById(LONG id) const;
  std::vector<XPtr<CProfileItem>>::iterator findItem(LONG id);
  Parts& listOf(bool tabs) { return tabs ? m_tabs : m_parts; }
  void setKind(BYTE kind);
  void setHtml(const void* data, LONG length);
  void setFlags(LONG valueId, BYTE value);
  void tellCharts(bool before);
  void setFormat(int which, const void* data);
  void toggle(bool tabs, LONG id);
  void setWidth(const void* data);
  void moveItem(const void* data, LONG length, bool before);
  void movePart(const void* data, bool before);
  void replayPartMove(const void* data, LONG length);
  void removePart(XDataUnknown* part, LONG length);

  BYTE m_kind = kEmpty;
  BYTE m_flags = 0;
  CString m_html;
  std::vector<XPtr<CProfileItem>> m_items;
  Parts m_parts;
  Parts m_tabs;
  std::map<LONG, LONG> m_widths;
  XPtr<XDataUnknown> m_formats[6];
  CProfileRules m_rules{*this};
};

}  // namespace vlx

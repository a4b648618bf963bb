#pragma once
// The conditional rules of a profile: the label clamping (id 0), the main clamping (id 1) and the
// profile's own rule item. Either clamping may be missing (a file without them): what would use
// it is then skipped.
#include <set>

#include "objects/core/CDataUnknown.h"
#include "vlx/CClampingState.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"

namespace vlx {

class CProfileRules {
public:
  static constexpr LONG kLabelId = 0;
  static constexpr LONG kMainId = 1;

  explicit CProfileRules(CDataUnknown& profile) : m_profile(profile) {}

  void Make();
  // Files a clamping or the rule item; false for any other child and for a clamping of another id.
  bool Accept(CDataUnknown* child);
  // True when the child was one of them; it is then let go.
  bool Removed(CDataUnknown* child);
  // Main first, then label.
  void Delete();
  LONG HandOut(LONG id, XChClamping** out) const;
  bool Find(LONG id, XDataUnknown** out) const;
  void Enumerate(XIterator** out) const;
  // Label first, then main.
  template <class Fn>
  void Tell(Fn fn) const {
    for (const XPtr<CDataUnknown>& clamping : {m_label, m_main})
      if (clamping) fn(XPtr<CDataUnknown>(clamping).get());
  }
  // Both clampings, then the profile's own rule item.
  template <class Fn>
  void TellAll(Fn fn) const {
    Tell(fn);
    if (m_item) fn(XPtr<CDataUnknown>(m_item).get());
  }
  // The new rule item goes into the holder; its design is handed out.
  void CreateItem(CClampingState& holder, XChBoxDesign** design);
  // Both clampings, then the profile's own rule item.
  void TellFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) const;

  // The main rules that hold for a real box, applied over the property; any other box or no box
  // leaves it as it is.
  void ApplyFor(XProperty* property, XChPosition* box) const;
  // The profiles that the main rules holding for the box leave out.
  std::set<int32_t> LeftOutFor(XChPosition* box) const;
  // Takes the profile id out of the rules' profile sets, each change a project command.
  void Forget(LONG profileId) const;

private:
  void forget(CDataUnknown* clamping, LONG profileId) const;

  CDataUnknown& m_profile;
  XPtr<CDataUnknown> m_label;
  XPtr<CDataUnknown> m_main;
  XPtr<CDataUnknown> m_item;
};

}  // namespace vlx

#pragma once
// One shown field of a standard profile; its id is the field definition's.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XChReports.h"

namespace vlx {

class CProfileItem : public XChProfileItem, public CDataHolded {
public:
  using CDataHolded::CDataHolded;

  // XChProfileItem: the item's looks are not held yet, so the styles come back empty.
  LONG GetId() override { return m_key; }
  void GetItemStyle(CProfileItemStyle&, XChPosition*) override {}
  void GetPictureShadowStyle(bool, CShadowStyle&, XChPosition*) override {}
  void GetPictureStyle(bool, CZtImageStyle&, XChPosition*) override {}
  void GetShadowStyle(bool, CShadowStyle&, XChPosition*) override {}
  void GetTextStyle(bool, CTextStyle&, XChPosition*) override {}

  LONG GetClassId() override { return kProfileItemClass; }
  void DropKey() override;
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
};

}  // namespace vlx

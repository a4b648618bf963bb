#pragma once
// A chart's design of one box level (its object id). It has no name, is seeded as a copy of the
// design of the level it derives from, and keeps its field lists in step with the field
// definitions.
#include "charts/designs/CBoxDesign.h"

namespace vlx {

class CPositionDesign : public CBoxDesign {
public:
  using CBoxDesign::CBoxDesign;

  // The level a level's design is copied from; level -1 comes from the chart's sub-chart design.
  static LONG SourceLevel(LONG level) { return level == 0 ? 1 : level == 1 ? -1 : level - 1; }

  bool HasName() override { return false; }
  CString GetName() override { return u"--unnamed object--"; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;

  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldOptionChanging(XDataUnknown* fieldDef) override;

  // Gives list F the item kinds of the value type T, from the field-category defaults.
  void FillFieldList(LONG fieldId, LONG typeWord);

protected:
  void Seed() override;
  void FieldListAdded(XDataUnknown* made, CDesignList* list) override;

private:
  CDesignMap* sourceDesign() const;
  void seedBoxList(CDesignList* source);
  void copyFieldLists(CDesignMap& source);
  XPtr<XProperty> boxValue(CDesignList* source, LONG kind);
};

}  // namespace vlx

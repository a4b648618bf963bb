// A design item's kind and property, answered through its design-item record.
#include <gtest/gtest.h>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "objects/records/DesignItemOps.h"
#include "vlx/XChDesign.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

// Reports a kind, or refuses; fills a box property's shape.
class CItem : public XChDesignItem, public XProped, public vlx::CObj {
public:
  explicit CItem(LONG kind) : m_kind(kind) {}
  bool GetStyle(CDesignItemStyle& style) override {
    if (m_kind < -1) {
      style.members = 0;
      return false;
    }
    style.designCode = m_kind;
    return true;
  }
  bool GetProp(LONG, XProperty* property) override {
    auto* box = dynamic_cast<XPropT<CBoxStyle>*>(property);
    if (!box) return false;
    box->shape = SHAPE_ROUND_RECTANGLE;
    box->members = CBoxStyle::M_SHAPE;
    return true;
  }
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override { return *ids = nullptr, 0; }

private:
  LONG m_kind;
};

TEST(DesignItemOps, KindAndPropertyComeFromTheItem) {
  XPtr<CItem> box(new CItem(XP_BOX)), refusing(new CItem(-2)), refusedKind(new CItem(40));
  EXPECT_EQ(GetDesignItemKind(box.get()), XP_BOX);
  EXPECT_EQ(GetDesignItemKind(refusing.get()), -1);
  EXPECT_EQ(GetDesignItemKind(nullptr), -1);

  XPtr<XProperty> property;
  ASSERT_TRUE(GetDesignItemProp(box.get(), &property));
  auto* filled = dynamic_cast<XPropT<CBoxStyle>*>(property.get());
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(filled->shape, SHAPE_ROUND_RECTANGLE);

  for (CItem* item : {refusing.get(), refusedKind.get()}) {
    XPtr<XProperty> none;
    EXPECT_FALSE(GetDesignItemProp(item, &none));
    EXPECT_EQ(none.get(), nullptr);
  }
}

}  // namespace

// A host that picks its locale service at run time owns it through the interface.
#include <gtest/gtest.h>

#include <memory>

#include "VLZtxx/CIcuLocaleInfo.h"

// The ICU service's own formatters go with it (the sanitizer reports them otherwise).
TEST(LocaleOwnershipTest, ServiceOwnedThroughTheInterfaceIsDestroyedWhole) {
  for (const char* name : {"", "de-DE"}) {
    std::unique_ptr<XLocaleInfo> locale;
    if (*name) locale = std::make_unique<CIcuLocaleInfo>(name);
    else locale = std::make_unique<CFixedLocaleInfo>();
    std::u16string text;
    locale->FormatAmount(text, 1.5, nullptr);
    EXPECT_FALSE(text.empty()) << name;
  }
}

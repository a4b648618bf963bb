#include <gtest/gtest.h>

#include "MarkupFixture.h"

namespace {

using namespace markupfixture;

TEST(MarkupRoundTrip, SampleProjectSavesAndOpens) {
  CNullHost host;
  XPtr<XProject> project = SampleProject(&host);
  int saved = -1;
  const std::string document = SaveMarkup(project.get(), saved);
  ASSERT_EQ(saved, 0);
  std::printf("%s\n", document.c_str());
  XPtr<XProject> opened;
  EXPECT_EQ(OpenMarkup(document, &host, &opened), 0);
  ASSERT_TRUE(opened);
  int again = -1;
  EXPECT_EQ(SaveMarkup(opened.get(), again), document);
}

}  // namespace

// Documents from other tools are outside input: nothing they name outside themselves is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MarkupDump.h"
#include "MarkupFixture.h"

namespace {

using namespace markupfixture;

TEST(HostileMarkup, AnExternalEntityIsNotExpanded) {
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / ("markup-secret-" + std::to_string(getpid()));
  std::ofstream(secret) << "TOPSECRET";
  CNullHost host;
  XPtr<XProject> sample = SampleProject(&host);
  int saved = -1;
  std::string document = SaveMarkup(sample.get(), saved);
  ASSERT_EQ(saved, 0);
  // The first name value becomes a reference to an entity declared as the local file.
  const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n";
  document.replace(0, head.size(),
                   head + "<!DOCTYPE ztml:chart [<!ENTITY leak SYSTEM \"file://" + secret.string() + "\">]>\n");
  const std::string value = "<ztml:fieldTextValue fieldDefRef=\"FldDef_0\" valueInfoRef=\"TextInfo_1\"/>";
  const size_t at = document.find(value);
  ASSERT_NE(at, std::string::npos);
  document.replace(at, value.size(), "<ztml:fieldTextValue fieldDefRef=\"FldDef_0\" valueInfoRef=\"TextInfo_1\">&leak;</ztml:fieldTextValue>");
  XPtr<XProject> opened;
  const int result = OpenMarkup(document, &host, &opened);
  EXPECT_TRUE(result == 0 || result == 154 || result == 106) << result;
  if (opened) EXPECT_EQ(DumpChart(opened.get()).find("TOPSECRET"), std::string::npos);
  std::filesystem::remove(secret);
}

}  // namespace

// Packages written by the writer, read back by the reader and by Python's zipfile, and packages
// that break the reader's rules refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageReader.h"
#include "platform/ooxml/Units.h"
#include "platform/ooxml/XmlWriter.h"

namespace fs = std::filesystem;
using namespace ooxml;

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

CPackageWriter SmallPackage() {
  CPackageWriter package;
  package.AddDefault("png", "image/png");
  CXmlWriter xml;
  xml.Start("doc").Attr("xmlns", "urn:test").Element("t", XmlText(u"a < b & \"c\"\x01\xFFFF\xD800 end")).End();
  package.AddPart("word/doc.xml", "application/test+xml", xml.Finish());
  package.AddPart("word/media/image1.png", "", "PNGDATA");
  package.AddRelationship("", reltype::kOfficeDocument, "word/doc.xml");
  package.AddRelationship("word/doc.xml", reltype::kImage, RelativeTarget("word/doc.xml", "word/media/image1.png"));
  package.AddRelationship("word/doc.xml", reltype::kHyperlink, "http://example.com/?a=1&b=2", true);
  package.SetCoreProperties(u"Title \x4E2D", u"Creator");
  return package;
}

TEST(PackageTest, AWrittenPackageReadsBackWithItsPartsRelationshipsAndCoreProperties) {
  const fs::path path = fs::temp_directory_path() / "ooxml-package-test.zip";
  std::string error;
  ASSERT_TRUE(SmallPackage().Save(path.string(), error)) << error;

  CPackageReader reader;
  ASSERT_TRUE(reader.OpenFile(path.string(), error)) << error;
  EXPECT_EQ(reader.PackageTarget(reltype::kOfficeDocument), "word/doc.xml");
  const auto relationships = reader.Relationships("word/doc.xml");
  ASSERT_EQ(relationships.size(), 2u);
  EXPECT_EQ(relationships[0].target, "word/media/image1.png");
  EXPECT_TRUE(relationships[1].external);
  EXPECT_EQ(relationships[1].target, "http://example.com/?a=1&b=2");
  ASSERT_NE(reader.Part("word/doc.xml"), nullptr);
  // Escaped, and the characters XML does not allow are gone.
  EXPECT_NE(reader.Part("word/doc.xml")->find("<t>a &lt; b &amp; &quot;c&quot; end</t>"), std::string::npos)
      << *reader.Part("word/doc.xml");

  // An independent reader: every XML part well formed, every part with a content type, the title.
  const std::string script =
      "import zipfile,sys,xml.etree.ElementTree as E\n"
      "z=zipfile.ZipFile(sys.argv[1]);print(z.namelist()[0])\n"
      "ct=E.fromstring(z.read('[Content_Types].xml'))\n"
      "d={e.get('Extension') for e in ct if e.tag.endswith('Default')}\n"
      "o={e.get('PartName') for e in ct if e.tag.endswith('Override')}\n"
      "for n in z.namelist():\n"
      "  if n.endswith('.xml') or n.endswith('.rels'): E.fromstring(z.read(n))\n"
      "  if n!='[Content_Types].xml' and '/'+n not in o and n.rsplit('.',1)[-1] not in d: print('untyped',n)\n"
      "print(E.fromstring(z.read('docProps/core.xml')).find('{http://purl.org/dc/elements/1.1/}title').text)\n";
  const fs::path py = fs::temp_directory_path() / "ooxml-package-test.py";
  std::ofstream(py) << script;
  const std::string out = Shell("python3 " + py.string() + " " + path.string() + " 2>&1");
  EXPECT_EQ(out, "[Content_Types].xml\nTitle \xE4\xB8\xAD\n");
  for (const std::string part : {"\\[Content_Types\\].xml", "_rels/.rels", "word/_rels/doc.xml.rels", "docProps/core.xml"})
    EXPECT_EQ(Shell("unzip -p " + path.string() + " '" + part + "' | xmllint --noout - 2>&1"), "") << part;
}

TEST(PackageTest, SavingOverAFileEitherReplacesItWhollyOrLeavesIt) {
  const fs::path folder = fs::temp_directory_path() / "ooxml-save-test";
  fs::create_directories(folder);
  std::string error;
  EXPECT_FALSE(SmallPackage().Save((folder / "missing" / "x.zip").string(), error));
  EXPECT_FALSE(error.empty());
  const fs::path path = folder / "x.zip";
  std::ofstream(path) << "old";
  ASSERT_TRUE(SmallPackage().Save(path.string(), error));
  CPackageReader reader;
  EXPECT_TRUE(reader.OpenFile(path.string(), error)) << error;
  for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(entry.path().filename(), "x.zip");
}

TEST(PackageTest, TargetsAndEntryNamesStayInsideThePackage) {
  struct Case {
    const char* source;
    const char* target;
    bool ok;
    const char* name;
  } cases[] = {
      {"ppt/slides/slide1.xml", "../slideLayouts/slideLayout1.xml", true, "ppt/slideLayouts/slideLayout1.xml"},
      {"ppt/presentation.xml", "slides/slide2.xml", true, "ppt/slides/slide2.xml"},
      {"ppt/presentation.xml", "/ppt/theme/theme1.xml", true, "ppt/theme/theme1.xml"},
      {"", "ppt/presentation.xml", true, "ppt/presentation.xml"},
      {"ppt/presentation.xml", "../../etc/passwd", false, ""},
      {"ppt/presentation.xml", "", false, ""},
  };
  for (const auto& c : cases) {
    std::string name;
    EXPECT_EQ(ResolvePartName(c.source, c.target, name), c.ok) << c.target;
    if (c.ok) EXPECT_EQ(name, c.name);
  }
  for (const char* bad : {"../x.xml", "a/../../x.xml", "a//b.xml", "a\\b.xml", "./a.xml", ""}) {
    std::string name;
    EXPECT_FALSE(NormalisePartName(bad, name)) << bad;
  }
  EXPECT_EQ(RelativeTarget("ppt/slides/slide1.xml", "ppt/media/image1.emf"), "../media/image1.emf");
  EXPECT_EQ(RelativeTarget("ppt/presentation.xml", "ppt/slides/slide1.xml"), "slides/slide1.xml");
  EXPECT_EQ(PointsToEmu(720), 9144000);
}

TEST(PackageTest, PackagesThatBreakTheRulesAreRefusedWhole) {
  std::string error;
  std::vector<uint8_t> bytes;
  CPackageReader reader;

  CPackageWriter climbing = SmallPackage();
  climbing.AddPart("../outside.xml", "application/xml", "<a/>");
  ASSERT_TRUE(climbing.ToBytes(bytes, error)) << error;
  EXPECT_FALSE(reader.Open(bytes, error));
  EXPECT_NE(error.find("leaves the package"), std::string::npos) << error;
  EXPECT_TRUE(reader.PartNames().empty());

  CPackageWriter large = SmallPackage();
  large.AddPart("word/media/big.bin", "", std::string(size_t(CPackageReader::kMaxEntrySize) + 1, 'x'));
  ASSERT_TRUE(large.ToBytes(bytes, error)) << error;
  EXPECT_FALSE(reader.Open(bytes, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;

  const std::vector<uint8_t> junk = {'P', 'K', 3, 4, 0, 0};
  EXPECT_FALSE(reader.Open(junk, error));

  // A relationship to a missing part is left out.
  CPackageWriter dangling = SmallPackage();
  dangling.AddRelationship("word/doc.xml", reltype::kImage, "media/missing.png");
  ASSERT_TRUE(dangling.ToBytes(bytes, error));
  ASSERT_TRUE(reader.Open(bytes, error)) << error;
  EXPECT_EQ(reader.Relationships("word/doc.xml").size(), 2u);
}

}  // namespace

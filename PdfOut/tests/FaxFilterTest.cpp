// The fax coder's output read back by poppler: a two-colour image in a page of one point per
// pixel, rendered by pdftoppm, gives the image's pixels again.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pdf/Filters.h"
#include "pdf/PdfDocument.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<uint8_t>>;

class CImageStream : public CPdfStreamedObj {
public:
  CImageStream(CPdfHolder* holder, const Rows& rows, int width) : CPdfStreamedObj(holder, "XObject", nullptr, false), m_rows(rows) {
    AddName("Subtype", "Image");
    AddInt("Width", width);
    AddInt("Height", int(rows.size()));
    AddName("ColorSpace", "DeviceGray");
    AddInt("BitsPerComponent", 1);
  }

protected:
  void WriteData() override {
    for (size_t y = 0; y < m_rows.size(); ++y) WriteFiltered(m_rows[y].data(), m_rows[y].size(), y + 1 == m_rows.size());
  }

private:
  Rows m_rows;
};

class CDrawStream : public CPdfContents {
public:
  CDrawStream(CPdfHolder* holder, CPdfPage* page, std::string text) : CPdfContents(holder, page), m_text(std::move(text)) {}

protected:
  void WriteData() override { WriteFiltered(m_text.data(), m_text.size(), true); }

private:
  std::string m_text;
};

// Bars, a diagonal and long runs: every coding mode has work to do.
bool White(int x, int y) { return !((x / 3 + y / 5) % 2 == 0 || x == y || (y > 30 && x > 40 && x < 160)); }

std::string Page(int width, int height, int coding) {
  Rows rows(size_t(height), std::vector<uint8_t>(size_t(width + 7) / 8, 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (White(x, y)) rows[size_t(y)][size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
  CPdfHolder holder;
  holder.WriteHeader(2);
  CPdfPage* page = holder.Make<CPdfPage>(holder.Catalog()->Pages(), 0, 0, width, height);
  auto* image = holder.Make<CImageStream>(rows, width);
  auto fax = std::make_unique<CFaxFilter>(&holder, 4096, width, height, coding);
  EXPECT_EQ(fax->GetParms(), "<</K " + std::to_string(fax->K()) + " /Columns " + std::to_string(width) + " /Rows " +
                                 std::to_string(height) + ">>");
  image->SetFilter(std::move(fax));
  const std::string name = page->Resources()->FindOrAddResource(CPdfResources::XObject, image);
  auto* content = holder.Make<CDrawStream>(page, std::to_string(width) + " 0 0 " + std::to_string(height) + " 0 0 cm /" + name + " Do\n");
  content->Write(holder.Output());
  holder.WriteReadyObjects();
  return holder.Finish();
}

TEST(FaxFilterTest, PopplerDecodesBothCodings) {
  const fs::path folder = fs::temp_directory_path() / ("pdfout-fax-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const struct {
    int width, height, coding, k;
  } cases[] = {{200, 50, 2, -1}, {200, 50, 1, 1}, {173, 130, 1, 3}, {173, 130, 2, -3}, {3000, 8, 2, -1}};
  for (const auto& c : cases) {
    const std::string pdf = Page(c.width, c.height, c.coding);
    EXPECT_NE(pdf.find("/K " + std::to_string(c.k) + " "), std::string::npos);
    const fs::path file = folder / "fax.pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    ASSERT_EQ(std::system(("pdftoppm -r 288 -aa no -aaVector no -gray -singlefile -png " + file.string() + " " + (folder / "fax").string() +
                           " 2>/dev/null").c_str()),
              0);
    const QImage shown(QString::fromStdString((folder / "fax.png").string()));
    // Four pixels per image pixel: the centre of each is read, away from the edges' rounding.
    ASSERT_EQ(shown.width(), 4 * c.width);
    ASSERT_EQ(shown.height(), 4 * c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) wrong += (qGray(shown.pixel(4 * x + 2, 4 * y + 2)) > 127) != White(x, y);
    EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << " coding " << c.coding;
  }
  fs::remove_all(folder);
}

}  // namespace

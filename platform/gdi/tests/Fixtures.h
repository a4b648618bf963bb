#pragma once
// Files of the test data folder and runs of the independent tools.
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fixtures {

inline std::string Path(const std::string& name) { return std::string(ZT_TESTDATA) + "/gdi/" + name; }

inline std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

inline bool HasTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A private folder for one test's files, removed with it.
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/gditest.XXXXXX";
    m_path = mkdtemp(pattern) ? pattern : "";
  }
  ~TempDir() {
    if (!m_path.empty()) std::system(("rm -rf '" + m_path + "'").c_str());
  }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// The colour of a pixel at a fraction of the image's width and height.
inline QRgb At(const QImage& image, double fx, double fy) {
  return image.pixel(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}

inline bool Near(QRgb a, QRgb b, int levels) {
  return std::abs(qRed(a) - qRed(b)) <= levels && std::abs(qGreen(a) - qGreen(b)) <= levels &&
         std::abs(qBlue(a) - qBlue(b)) <= levels;
}

}  // namespace fixtures

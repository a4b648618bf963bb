#pragma once
// A PowerPoint design template (.potx, or a .pptx used as one), read as outside input: its slide
// size, its slide masters with the layouts, themes and pictures they reach, the layout of each
// kind, the theme's fonts and the master's body text size and background colour.
#include <map>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/Xml.h"
#include "platform/ooxml/PackageReader.h"

namespace slides {

class CTemplatePackage {
public:
  // False, with the reason, when the file is no readable presentation package.
  bool Open(const CString& path, std::string& error);
  bool OpenBytes(const std::vector<uint8_t>& bytes, std::string& error);

  double SlideWidth() const { return m_width; }
  double SlideHeight() const { return m_height; }
  // The masters in the presentation's order, and every part they reach.
  const std::vector<std::string>& Masters() const { return m_masters; }
  const std::vector<std::string>& Parts() const { return m_parts; }
  // The ids the presentation gave its masters, in the same order.
  const std::vector<std::string>& MasterIds() const { return m_masterIds; }
  // The presentation's theme, empty when it names none.
  const std::string& Theme() const { return m_theme; }
  const ooxml::CPackageReader& Package() const { return m_package; }
  // The content type the template gives the part.
  std::string ContentType(const std::string& part) const;
  const std::map<std::string, std::string>& Defaults() const { return m_defaults; }
  // The layout part of the kind ("title", "obj", "twoObj", "titleOnly", "blank"); the first
  // master's first layout when it has none of that kind.
  std::string Layout(const std::string& kind) const;

  const CString& BodyFace() const { return m_bodyFace; }
  // The master's title look: its title style, else its title placeholder's text, else the theme's
  // heading font; size 0 and no colour when the master gives none.
  const CString& TitleFace() const { return m_titleFace; }
  int TitleSize() const { return m_titleSize; }
  bool HasTitleColour() const { return m_hasTitleColour; }
  COLORREF TitleColour() const { return m_titleColour; }
  int BodySize() const { return m_bodySize; }  // points, 0 when the master gives none
  COLORREF BodyColour() const { return m_bodyColour; }
  bool HasBackgroundColour() const { return m_hasBackground; }
  COLORREF BackgroundColour() const { return m_background; }

private:
  bool read(std::string& error);
  void collect(const std::string& part);
  void readContentTypes();
  void readTheme(const std::string& part);
  void readMaster(const std::string& part);
  void readTitle(xml::CXmlDocument& master);

  ooxml::CPackageReader m_package;
  double m_width = 720, m_height = 540;
  std::vector<std::string> m_masters, m_masterIds, m_parts;
  std::string m_theme;
  std::map<std::string, std::string> m_layouts, m_overrides, m_defaults;
  std::string m_firstLayout;
  CString m_bodyFace, m_titleFace;
  int m_bodySize = 0, m_titleSize = 0;
  bool m_hasTitleColour = false;
  COLORREF m_titleColour = 0;
  COLORREF m_bodyColour = 0;
  bool m_hasBackground = false;
  COLORREF m_background = 0xFFFFFF;
};

// "RRGGBB" as a COLORREF (0x00BBGGRR); false for anything else.
bool ParseHexColour(const std::string& text, COLORREF& colour);

}  // namespace slides

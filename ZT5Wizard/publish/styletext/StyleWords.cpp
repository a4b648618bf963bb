#include "ZT5Wizard/styletext/StyleWords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "ImgKit/CXImgConverter.h"
#include "VLZtxx/records/CBackground.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZT5Wizard/styletext/StyleItems.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace styletext {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr LONG kSmallestFont = 8, kLargestFont = 72;
constexpr double kWidestLine = 6.0;
constexpr DWORD kGradientFlag = 0x8000;
constexpr DWORD kPictureFlagsOn = 0x11E, kPictureFlagsOff = 0x2E1;
// Picture links as the engine stores them.
constexpr LONG kLinkToFile = 1, kLinkToAddress = 2;
// A larger picture file is no picture a box is filled with.
constexpr std::streamoff kLargestPictureFile = 64 << 20;

bool OnlyOf(const CString& word, std::u16string_view chars) {
  return !word.IsEmpty() && word.str().find_first_not_of(chars) == std::u16string::npos;
}

std::string Narrow(const CString& word) { return std::string(word.str().begin(), word.str().end()); }

// Digits and points only; "1.2.3" reads as far as it is a number.
std::optional<double> RealWord(const CString& word) {
  if (!OnlyOf(word, u"0123456789.")) return std::nullopt;
  const std::string text = Narrow(word);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A whole number beyond the range counts as the largest one.
std::optional<LONG> WholeWord(const CString& word, LONG least, LONG most) {
  if (!OnlyOf(word, u"0123456789")) return std::nullopt;
  const std::string text = Narrow(word);
  long long value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) value = most;
  return static_cast<LONG>(std::clamp<long long>(value, least, most));
}

bool ColourWord(StyleWord& work, const CString& word, DWORD member) {
  COLORREF colour = 0;
  if (!StringToColor(word, colour, true)) return false;
  work.member = member;
  work.value.SetTag5(static_cast<LONG>(colour));
  return true;
}

// A scheme of letters, "://" and a server.
bool IsAddress(const CString& text) {
  const std::u16string& s = text.str();
  const size_t mark = s.find(u"://");
  if (mark == std::u16string::npos || mark < 2 || mark + 3 >= s.size() || s[mark + 3] == u'/') return false;
  return std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(mark),
                     [](char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); });
}

COLORREF ColourOf(const StyleWord& work) { return static_cast<COLORREF>(work.value.GetLong()); }

// Each word of the value that the section understands, in order.
template <class Apply>
bool ForEachWord(const BoxStyleSection* section, const std::vector<CString>& words, Apply apply) {
  if (!section) return false;
  for (const CString& word : words) {
    StyleWord work;
    if (!word.IsEmpty() && MatchStyleWord(work, word, *section) >= 0) apply(work);
  }
  return true;
}

// Commas inside "<" ... ">" belong to a picture's path or address.
std::vector<CString> SplitFillWords(const CString& value) {
  std::vector<CString> words;
  std::u16string word;
  int depth = 0;
  for (const char16_t ch : value.str()) {
    if (ch == u'<') ++depth;
    if (ch == u'>' && depth > 0) --depth;
    if (ch == u',' && depth == 0) {
      words.push_back(TrimChars(CString(word), u" "));
      word.clear();
    } else {
      word += ch;
    }
  }
  words.push_back(TrimChars(CString(word), u" "));
  return words;
}

std::vector<BYTE> FileBytes(const CString& path) {
  std::ifstream file(ToUtf8(path.str()), std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size <= 0 || size > kLargestPictureFile) return {};
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  file.seekg(0);
  return file.read(reinterpret_cast<char*>(bytes.data()), size) ? bytes : std::vector<BYTE>();
}

}  // namespace

int MatchStyleWord(StyleWord& work, const CString& word, const BoxStyleSection& section) {
  if (const StyleKeyword* row = FindKeyword(section.keywords, word)) {
    work.member = row->fieldBit;
    if (row->valueType == esvYesNo) work.value.SetTag4(static_cast<BYTE>(row->value));
    else work.value.SetTag5(row->value);
    return 1;
  }
  return section.convert ? section.convert(work, word) : -1;
}

int ConvertShadowWord(StyleWord& work, const CString& word) {
  if (ColourWord(work, word, CShadowStyle::M_SHADOW_COLOR)) return 0;
  const std::optional<double> size = RealWord(word);
  if (!size) return -1;
  work.member = CShadowStyle::M_OFFSET_HORIZONTAL;
  work.value.SetDouble(*size);
  return 0;
}

int ConvertConnectorWord(StyleWord& work, const CString& word) {
  if (ColourWord(work, word, CLineStyle::M_COLOR)) return 0;
  const std::optional<double> width = RealWord(word);
  if (!width) return -1;
  work.member = CLineStyle::M_WIDTH;
  work.value.SetDouble(std::clamp(*width, 0.0, kWidestLine));
  return 0;
}

int ConvertFillWord(StyleWord& work, const CString& word) {
  if (ColourWord(work, word, CBoxStyle::M_BACKGROUND)) return 0;
  const std::u16string& s = word.str();
  if (s.size() < 3 || s.front() != u'<' || s.back() != u'>') return -1;
  const CString source(std::u16string_view(s).substr(1, s.size() - 2));
  work.member = IsAddress(source) ? 64 : 32;
  work.value.SetString(source.GetString());
  return 0;
}

// The word is kept as written: the face that draws it is the text engine's choice at drawing time.
int ConvertFontWord(StyleWord& work, const CString& word) {
  if (ColourWord(work, word, CTextStyle::M_COLOR)) return 0;
  if (const std::optional<LONG> size = WholeWord(word, kSmallestFont, kLargestFont)) {
    work.member = CTextStyle::M_HEIGHT;
    work.value.SetTag5(*size);
    return 0;
  }
  work.member = CTextStyle::M_FACE_NAME;
  work.value.SetString(word.GetString());
  return 0;
}

int ConvertBoxWord(StyleWord& work, const CString& word) {
  if (ColourWord(work, word, CBoxStyle::M_LINE_COLOR)) return 0;
  const StyleKeyword* pattern = FindKeyword(ConnectorKeywords(), word);
  if (!pattern) return -1;
  work.member = CBoxStyle::M_LINE_STYLE;
  work.value.SetTag5(pattern->value);
  return 0;
}

bool ParseFontWords(CTextStyle& style, const BoxStyleSection* section, const CString& value) {
  if (!section) return false;
  style.members |= CTextStyle::M_WEIGHT | CTextStyle::M_ITALIC | CTextStyle::M_UNDERLINE;
  style.font.lfWeight = 400;
  style.font.lfItalic = 0;
  style.font.lfUnderline = 0;
  style.align = 0;
  bool aligned = false;
  ForEachWord(section, SplitWords(value, u" ,"), [&](const StyleWord& work) {
    switch (work.member) {
      case CTextStyle::M_FACE_NAME:
        if (std::u16string_view(work.value.GetText()).size() >= std::size(style.font.lfFaceName)) return;
        style.SetFaceName(work.value.GetText());
        break;
      case CTextStyle::M_HEIGHT: style.font.lfHeight = -std::abs(work.value.GetLong()); break;
      case CTextStyle::M_WEIGHT: style.font.lfWeight = work.value.GetLong(); break;
      case CTextStyle::M_ITALIC: style.font.lfItalic = work.value.GetByte(); break;
      case CTextStyle::M_UNDERLINE: style.font.lfUnderline = work.value.GetByte(); break;
      case CTextStyle::M_STRIKE_OUT: style.font.lfStrikeOut = work.value.GetByte(); break;
      case CTextStyle::M_COLOR: style.color = ColourOf(work); break;
      case CTextStyle::M_ALIGN:
        style.align |= static_cast<uint8_t>(work.value.GetLong());
        aligned = true;
        break;
      case CTextStyle::M_WORD_WRAP: style.wordWrap = 1; break;
      default: return;
    }
    style.members |= static_cast<LONG>(work.member);
  });
  if (!aligned) style.align = 6;
  style.members |= CTextStyle::M_ALIGN;
  return true;
}

bool ParseShadowWords(CShadowStyle& style, const BoxStyleSection* section, const CString& value) {
  bool secondSize = false, secondColour = false;
  return ForEachWord(section, SplitWords(value, u" ,"), [&](const StyleWord& work) {
    LONG member = static_cast<LONG>(work.member);
    switch (work.member) {
      case CShadowStyle::M_STYLE: style.style = static_cast<EShadowStyle>(work.value.GetLong()); break;
      case CShadowStyle::M_OFFSET_HORIZONTAL:
        (secondSize ? style.offsetVertical : style.offsetHorizontal) = work.value.GetDouble() / kPointsPerInch;
        if (secondSize) member = CShadowStyle::M_OFFSET_VERTICAL;
        secondSize = true;
        break;
      case CShadowStyle::M_DIRECTION: style.direction = static_cast<EShadowDir>(work.value.GetLong()); break;
      case CShadowStyle::M_SHADOW_COLOR:
        (secondColour ? style.hiliteColor : style.shadowColor) = ColourOf(work);
        if (secondColour) member = CShadowStyle::M_HILITE_COLOR;
        secondColour = true;
        break;
      default: return;
    }
    style.members |= member;
  });
}

bool ParseBoxWords(CBoxStyle& style, const BoxStyleSection* section, const CString& value) {
  return ForEachWord(section, SplitWords(value, u" "), [&](const StyleWord& work) {
    switch (work.member) {
      case CBoxStyle::M_SHAPE: style.shape = static_cast<EBoxShape>(work.value.GetLong()); break;
      case CBoxStyle::M_STYLE: style.style = static_cast<EBorderStyle>(work.value.GetLong()); break;
      case CBoxStyle::M_LINE_COLOR: style.lineColor = ColourOf(work); break;
      case CBoxStyle::M_LINE_STYLE: style.lineStyle = static_cast<ELineStyle>(work.value.GetLong()); break;
      default: return;
    }
    style.members |= static_cast<LONG>(work.member);
  });
}

bool ParseConnectorWords(CLineStyle& style, const BoxStyleSection* section, const CString& value) {
  if (!section) return false;
  style.members |= CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW;
  style.startArrow.arrowKind = 0;
  style.endArrow.arrowKind = 0;
  return ForEachWord(section, SplitWords(value, u" "), [&](const StyleWord& work) {
    switch (work.member) {
      case CLineStyle::M_STYLE: style.style = static_cast<ELineStyle>(work.value.GetLong()); break;
      case CLineStyle::M_COLOR: style.color = ColourOf(work); break;
      case CLineStyle::M_WIDTH: style.width = work.value.GetDouble() / kPointsPerInch; break;
      case CLineStyle::M_START_ARROW: style.startArrow.arrowKind = 1; break;
      case CLineStyle::M_END_ARROW: style.endArrow.arrowKind = 1; break;
      default: return;
    }
    style.members |= static_cast<LONG>(work.member);
  });
}

bool ParseFillWords(XProject* project, CBoxStyle& style, const BoxStyleSection* section, const CString& value,
                    const CString& option) {
  if (!project || !section) return false;
  std::vector<COLORREF> optionColours;
  for (const CString& word : SplitWords(option, u" ")) {
    COLORREF colour = 0;
    if (optionColours.size() < 2 && StringToColor(word, colour, true)) optionColours.push_back(colour);
  }
  // The words are gathered first, so that the kind of fill, which resets the fill, comes first.
  std::optional<int32_t> kind;
  std::vector<COLORREF> colours;
  std::optional<int32_t> direction;
  std::optional<uint8_t> variant;
  DWORD fit = style.background.fillFlags;
  bool linked = false, isFile = false;
  CString source;
  ForEachWord(section, SplitFillWords(value), [&](const StyleWord& work) {
    switch (work.member) {
      case 1: kind = work.value.GetLong(); break;
      case 2: colours.push_back(ColourOf(work)); break;
      case 4: direction = work.value.GetLong(); break;
      case 8: variant = static_cast<uint8_t>(work.value.GetLong()); break;
      case 128: fit = static_cast<DWORD>(work.value.GetLong()); break;
      case 256: linked = true; break;
      case 32:
      case 64:
        source = work.value.GetText();
        isFile = work.member == 32;
        break;
      default: break;
    }
  });
  CBackground& fill = style.background;
  const bool picture = kind && (*kind == CBackground::STYLE_TEXTURE || *kind == CBackground::STYLE_PICTURE);
  if (kind) {
    fill.SetStyle(*kind);
    fill.gradType = 0;
    if (*kind == CBackground::STYLE_GRADIENT) {
      if (!optionColours.empty()) fill.color = optionColours[0];
      if (optionColours.size() > 1) fill.gradColor2 = optionColours[1];
      fill.gradType = kGradientFlag;
    }
  }
  if (!colours.empty()) fill.color = colours[0];
  if (colours.size() > 1) fill.gradColor2 = colours[1];
  if (direction) fill.gradStyle = *direction;
  if (variant) fill.gradVar = *variant;
  fill.fillFlags = fit;
  if (picture && LoadFillPicture(project, fill.picture, source, linked, isFile)) {
    fill.imageFlags = (fill.imageFlags | kPictureFlagsOn) & ~kPictureFlagsOff;
    fill.color = CBackground::kWhite;
  }
  return true;
}

LONG FindFieldIdByName(XProject* project, const StyleFieldNames* names, const CString& name) {
  if (names) {
    CString lowered(name);
    lowered.MakeLower();
    if (const auto found = names->find(lowered); found != names->end()) return found->second;
  }
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    auto* object = dynamic_cast<XObject*>(item.get());
    XChFieldDef* field = item->QueryFieldDef();
    if (field && object && object->GetName() == name) return field->GetId();
  }
  return -1;
}

bool ResolveFieldNames(XProject* project, const StyleFieldNames* names, const CString& text, std::vector<LONG>& ids) {
  if (!names) return false;
  for (CString word : SplitWords(text, u" ")) {
    word.MakeLower();
    if (const LONG id = word.IsEmpty() ? -1 : FindFieldIdByName(project, names, word); id != -1) ids.push_back(id);
  }
  return true;
}

bool LoadFillPicture(XProject* project, XPtr<vlxpu::IPUPicture>& picture, const CString& source, bool linked,
                     bool isFile) {
  picture = nullptr;
  if (!project || source.IsEmpty()) return false;
  if (linked && isFile) {
    const std::vector<BYTE> bytes = FileBytes(source);
    const EImgType format = CXImgConverter::getImgType(source);
    if (!bytes.empty() && format != IMG_UNKNOWN)
      project->CreatePictureFromData(&picture, format, static_cast<DWORD>(bytes.size()), bytes.data(), 0);
  } else {
    project->CreatePictureFromFile(&picture, source.GetString(), isFile ? kLinkToFile : kLinkToAddress);
  }
  return picture != nullptr;
}

}  // namespace styletext

#pragma once
// Writes the current sub-chart of a project in the layout of version-4 files: the field list,
// the project and chart settings, the font table, the titles, the position tree with its boxes
// and values, the auxiliary lines, the drawings, the fill backgrounds and the reports the host
// converts. Keeps the numbering tables the records refer to, and numbers the fields for the
// host's report conversion.
#include <map>
#include <string>
#include <vector>

#include "VLZtsm/CZT4QXColor.h"
#include "VLZtsm/IFieldMap.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/ILSBoxLayout5.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XChFieldDef;
class XChPosition;
class XChPerson;
class XChDrawing;

namespace ZTX {

class CWriter;
class CAttributeList;

class CWriteHelper final : public expression::IFieldMap {
public:
  CWriteHelper(CWriter& writer, XProject* project);

  // False when the project has no sub-chart to write.
  bool WriteVersion4();

  // The field's number in the written field list, -1 when it has none.
  LONG FieldToIndex(XChFieldDef* field) override;
  // The type a report sees for the field in the version-4 layout; a field without a number, and a
  // picture's link, is no type. Always answers.
  bool FindFieldType(vlx::XObj* field, EFieldType& type) override;
  bool ReservedQuery(void*, void*) override { return false; }

private:
  struct CFont {
    std::u16string face;
    BYTE charSet;
  };
  struct CEntry {
    XChFieldDef* def;  // null: the link of the picture field before it
    LONG valueType;
    bool linked;
  };

  // The numbering pre-pass: the fonts the texts of boxes, titles and drawings use and the number
  // of positions.
  void collectTables();
  void collectPosition(XChPosition* position);
  void collectText(const CTextStyle& style);
  void collectRichText(const XVariant& text, const CTextStyle& style);
  void collectDrawing(XChDrawing* drawing);
  LONG fontNumber(const CTextStyle& style) const;
  LONG backgroundNumber(const CBackground& fill);
  // The number of the box's content layout in the layout table, added when asked; -1 for none.
  LONG layoutNumber(XChPosition* position, bool add);

  void writeFieldList();
  void writeFieldEntry(size_t index);
  void writeProjectSettings();
  void writeChartSettings();
  void writePageSetup();
  void writeLayouts();
  void writeFonts();
  void writeTitles();
  void writeChartStyle();
  void writeAuxLines();
  // The drawings of the sub-chart's two lists, each once.
  std::vector<XPtr<XChDrawing>> drawings() const;
  void writeDrawings();
  void writeDrawing(XChDrawing* drawing);
  void writeBackgrounds();
  void writeReports();

  // The tree, its boxes and the texts with positioned attributes.
  void writePosition(XChPosition* position, WORD parent, BYTE inherited);
  void writeChildren(const std::vector<XPtr<XChPosition>>& children, WORD parent, WORD kind);
  void writeBoxContent(XChPosition* position, WORD kind);
  void writeGroupBox(XChPosition* position);
  void writeValues(XChPosition* position);
  void writeValue(XChPosition* position, XChPerson* person, vlxls::ILSBoxLayout* layout, size_t index);
  // A name value as the host's locale formats it.
  XVariant formattedName(XChFieldVal* held) const;
  void writeRichText(const XVariant& text, const CTextStyle& style, const CShadowStyle& shadow);
  void writePlainText(const std::u16string& text, const CTextStyle& style, const CShadowStyle& shadow);
  WORD number(XChPosition* position) const;

  bool writeText(const std::u16string& text);
  void openList(size_t index, WORD first, WORD further);

  CWriter& m_writer;
  XPtr<XProject> m_project;
  XPtr<XChSubChart> m_subChart;
  LONG m_counter = 0;
  std::vector<CEntry> m_fields;
  std::map<LONG, LONG> m_fieldMap;
  std::vector<CFont> m_fonts;
  std::vector<CBackground> m_backgrounds;
  std::vector<XPtr<vlxls::ILSBoxLayout>> m_layouts;
  std::map<XChPosition*, WORD> m_numbers;
  std::map<XChPosition*, WORD> m_parents;
  CZT4QXColor m_palette;
};

}  // namespace ZTX

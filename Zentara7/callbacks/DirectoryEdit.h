#pragma once
// The main program's side of the Directory panel and of the Search and Tree panels' column
// settings: directories made, edited, managed and chosen, persons added and deleted, values and
// widths changed, each an undo step of the document that holds the project.
#include "ZTViewCtrl/IDirectoryEdit.h"

class CZTModel;
class XChart;
class CZentaraApp;

class CDirectoryEdit : public IDirectoryEdit, public ISearchPanelEdit {
public:
  explicit CDirectoryEdit(CZentaraApp& app) : m_app(app) {}

  bool newDirectory(XProject* project) override;
  bool modifyDirectory(XProject* project, XChIndex* directory) override;
  LONG manageDirectories(XProject* project, LONG currentId) override;
  bool setCurrentDirectory(XProject* project, XChIndex* directory) override;
  bool deletePersons(const std::vector<XPtr<XChPerson>>& persons, CWnd* parent, bool orphans) override;
  bool newPerson(vlx::XObj* creator, XChPerson** person) override;
  ISelectionChange* getViewSelectionChange() override;
  // The chart view's tool for persons' field items is active.
  bool isFieldItemActive() override;
  bool changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) override;
  bool changeColumnWidth(XChIndexItem* column, LONG width, DWORD flags) override;
  bool editFieldHyperlink(XChFieldVal* value) override;

  bool editIndexSettings(XProject* project, XChIndex* index, bool makeDefault) override;
  // The default columns of a fresh Search or Tree panel setting: every Title field, the first
  // Name field and the field the chart (when given) is split by, else the first field of the
  // project; then the project's Position field and its designated field, each once.
  static void AddDefaultColumns(XProject* project, XChIndex* index, XChart* chart);
  // A field a directory can list: a person's field that is no picture.
  static bool HasDirectoryField(XProject* project);

private:
  // The directory dialog in a step of that name, rolled back when it is cancelled.
  bool runDirectoryDlg(XProject* project, XChIndex* directory, UINT stepName);

  CZentaraApp& m_app;
};

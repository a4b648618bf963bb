#pragma once
// Collects a run of picture records (0x85), each one chunk of an encoded picture, into one
// picture of the project, and hands it as the value of the object the run belongs to. While a
// run is open every record belongs to it.
#include <vector>

#include "files/RecordStream.h"
#include "vlx/XPtr.h"

class XProject;

namespace ZTX {

class CPictureRun {
public:
  static constexpr WORD kTag = 0x85;
  static constexpr int kRefused = 138;

  explicit CPictureRun(XProject* project) : m_project(project) {}

  bool Active() const { return m_expected > 0; }
  // The first record of a run, for the object that receives the picture.
  void Start(vlx::XObj* owner, const CRecord& record);
  // A record while the run is open.
  void Take(const CRecord& record);

private:
  void begin(const CRecord& record);
  void finish();

  XProject* m_project;
  XPtr<vlx::XObj> m_owner;
  LONG m_type = 0;  // the picture's image type; 0 while nothing is built
  std::vector<BYTE> m_bytes;
  WORD m_expected = 0;
};

}  // namespace ZTX

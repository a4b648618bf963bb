#pragma once
// The geometry of one graphics state, in page points: figures of moves, lines, curves and
// closes, kept in 1/16 point, with the current position and the bounding box.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CPdfPoint {
  double x = 0, y = 0;
};

class CSubPath {
public:
  virtual ~CSubPath() = default;
  virtual std::unique_ptr<CSubPath> Clone() const = 0;
  // Every segment in page points: operation "m", "l", "c" or "h" with its points.
  using Visitor = std::function<void(char op, const CPdfPoint* points, int count)>;
  virtual void Emit(const Visitor& visit) const = 0;
};

class CSegPath : public CSubPath {
public:
  explicit CSegPath(CPdfPoint start);
  std::unique_ptr<CSubPath> Clone() const override { return std::make_unique<CSegPath>(*this); }
  void Emit(const Visitor& visit) const override;

  static int32_t Fixed(double v);
  bool IsLast(CPdfPoint p) const { return Fixed(p.x) == m_last[0] && Fixed(p.y) == m_last[1]; }
  bool OnlyMove() const { return m_ops.size() == 1; }
  char LastOp() const { return m_ops.back(); }
  CPdfPoint Last() const { return {m_last[0] * 0.0625, m_last[1] * 0.0625}; }
  void Line(CPdfPoint p);
  void Curve(CPdfPoint c1, CPdfPoint c2, CPdfPoint p);
  void ReplaceMove(CPdfPoint p);
  void Move(CPdfPoint p);
  void Close();

private:
  void Add(CPdfPoint p);
  std::string m_ops;
  std::vector<int32_t> m_coords;
  int32_t m_last[2];
  int32_t m_first[2];
};

class CPathList {
public:
  CPathList() = default;
  CPathList(const CPathList& other);
  CPathList& operator=(const CPathList& other);

  // Drops the figures and opens a bracket.
  void Begin();
  void End();
  // Drops the figures when the path is ready (after painting or clipping with it).
  void Clear();
  bool IsOpen() const { return m_open; }
  bool IsReady() const { return m_ready; }

  void MoveTo(CPdfPoint p);
  void LineTo(CPdfPoint p);
  void CurveTo(CPdfPoint c1, CPdfPoint c2, CPdfPoint p);
  void CloseFigure(bool closed);
  CPdfPoint Current() const { return m_current; }
  void SetCurrent(CPdfPoint p) { m_current = p; }
  bool IsEmpty() const { return m_maxX < m_minX; }
  bool HasFigures() const { return !m_figures.empty(); }
  void Emit(const CSubPath::Visitor& visit) const;

  // Sets aside the current point and open figure; Restore puts them back.
  struct Guard {
    CPdfPoint current;
    CSegPath* building;
  };
  Guard Aside();
  void Restore(const Guard& guard);

private:
  void Grow(CPdfPoint p);
  void StartFigure();

  CPdfPoint m_current;
  bool m_open = false, m_ready = false;
  double m_minX = 0, m_minY = 0, m_maxX = -1, m_maxY = -1;
  std::vector<std::unique_ptr<CSegPath>> m_figures;
  CSegPath* m_building = nullptr;
};

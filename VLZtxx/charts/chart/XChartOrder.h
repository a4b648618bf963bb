#pragma once
// What a chart asks of its scenario: to be entered into the scenario's chart list when it is
// attached and taken out of it when it is deleted. The list holds no references.
namespace vlx {

class CChart;

class XChartOrder {
public:
  virtual void EnterChart(CChart* chart) = 0;
  virtual void LeaveChart(CChart* chart) = 0;

protected:
  ~XChartOrder() = default;
};

}  // namespace vlx

#pragma once
// "Define Flex Lineup Formations For <city>": which real formation each of
// the two offensive and two defensive flex formations stands for, and
// whether they rotate. Every choice goes into the team's game plan at once;
// there is no cancel.

#include <QDialog>
#include <string>

#include "store/GamePlanRecord.h"

class QCheckBox;
class QComboBox;

namespace fb {

class FlexLineupsDialog final : public QDialog {
  Q_OBJECT

 public:
  FlexLineupsDialog(TeamGamePlan& plan, const std::string& city, QWidget* parent);

 private:
  TeamGamePlan& plan_;
};

}  // namespace fb

#pragma once
// A node that stands in one of the seven pile columns, on the top row or the tableaus' row,
// below the board's top edge: the screen's fit moves it when the distance between piles or
// the rows' heights change.

#include "host/behaviour.h"

class ColumnPlace : public host::Behaviour {
 public:
  enum class Row { Top, Tableau };
  int column = 0;  // 0 = left; column 3 is the canvas's middle
  Row row = Row::Top;
};

// Stand-ins for the widgets' hit tests until the widgets arrive: nothing has
// been drawn, so no point is on a tab or a row.
#include "ui/widgets.h"

ui_tabs_geom last_tabs;
ui_rows_geom last_rows;

int ui_tabs_hit(float, float) { return -1; }
int ui_rows_hit(float, float) { return -1; }

// Stand-in for the hint bar until the pad faces are built: draws nothing.
// Goes away when they are merged.
#include "ui/pad_faces.h"

float ui_hints(float, float, float, const ui_hint *, int, int)
{
    return 0;
}

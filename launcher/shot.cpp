#include "launcher/shot.h"

#include "launcher/log.h"

bool shot_pretend_busy;

// Stand-in until the screenshot mode is built.
int shot_main()
{
    log_close();
    return 1;
}

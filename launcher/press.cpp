#include "launcher/press.h"

#include "launcher/actions.h"
#include "launcher/build.h"
#include "launcher/proc.h"

// Stand-in until every button action is built: the build actions only.
void press(int action)
{
    if (!enabled(action)) return;
    switch (action) {
    case ACT_BUILD: do_build(false); break;
    case ACT_NEW_BUILDER: do_build(true); break;
    case ACT_TRY_AGAIN: do_build(last_kind == PROC_UPDATE); break;
    case ACT_CANCEL_BUILD: cancel(); break;
    default: break;
    }
}

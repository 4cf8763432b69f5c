#include "launcher/pages/page_settings.h"

// Stand-ins until the Settings page is drawn.
void draw_settings() {}
void draw_card_editor() {}

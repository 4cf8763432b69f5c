#include "launcher/settings_page.h"

settings st;
char settings_path[1100];
int st_tab;
int st_row;
int st_top;
int capturing;
int settings_from = 4; // the Play page

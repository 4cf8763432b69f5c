#include "launcher/play.h"

bool wine_warned;
bool direct_run;
bool game_close;
char two_addr[64];
char two_code[7];

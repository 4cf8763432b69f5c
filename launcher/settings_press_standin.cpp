#include "launcher/settings_press.h"

// Stand-in until the Settings page and the card actions are built.
void settings_press(int) {}

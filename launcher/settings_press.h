// The actions of the Settings page, the Cards tab, the card editor and the
// card popups (ACT_SETTINGS, ACT_DONE, ACT_POP_CONFIRM, ACT_CARD_P1 to
// ACT_CARD_DELETE, ACT_EDIT_SAVE, ACT_EDIT_CANCEL): press hands them on here.
#pragma once

// Carries out one of those actions; press has checked that it is available.
void settings_press(int action);

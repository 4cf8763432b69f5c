// Pressing an action: what every button, key, pad button, --do and the direct
// start end in. Each action calls into its flow; this file says what it
// changes of the page, the popup and the focus.
#pragma once

// Carries out the action when it is available now (numbers above 40 and
// actions not available do nothing at all).
void press(int action);

// Pressing an action: what every button, key, pad button, --do and the direct
// start end in.
#pragma once

// Carries out the action when it is available now.
void press(int action);

// Drawing the whole window: the one call the loop and the screenshot run
// make each frame, above every page.
#pragma once

// Draws one frame for the current state (header, step bar, the page, the
// popup over its veil) and presents it.
void draw();

// The present's outcome: logs the first failure of a run and the count
// when pictures show again. Kept apart so that a run of failures can be
// checked without a broken display.
void present_result(bool ok);

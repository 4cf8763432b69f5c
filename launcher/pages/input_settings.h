// The keys, pad buttons and clicks of the Settings page, its Cards tab and
// the card editor, the capture of a binding, and what the card popups' text
// fields accept.
#pragma once
#include <SDL3/SDL.h>

// A key, pad or text event on PAGE_SETTINGS or PAGE_CARD with no popup open.
void settings_event(const SDL_Event *e);
// A mouse press on those pages before the hit boxes: true when the tab
// strip or a row took it. lx, ly: the logical point.
bool settings_mouse(const SDL_Event *e, float lx, float ly);
// Whether the Rename (POP_RENAME) or ring-name (POP_RING_NAME) field takes
// one typed character: its bytes ch[0 .. len-1] (a whole UTF-8 sequence as
// the text-field rules cut it), with the field holding `length` bytes now.
bool settings_text_accepts(int kind, const char *ch, int len, int length);

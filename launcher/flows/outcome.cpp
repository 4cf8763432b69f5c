// The flows' answer to the shell (see outcome.h).
#include "launcher/flows/outcome.h"

flow_outcome outcome;

void outcome_page(int page) { outcome.page = page; }
void outcome_note(int kind) { outcome.note = kind; }
void outcome_set_taken(bool holds_set) { outcome.set_taken = holds_set ? 1 : 0; }
void outcome_renderer_lost() { outcome.renderer_lost = true; }

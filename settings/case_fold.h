// Letters without regard to case, as Unicode folds them one letter at a time
// (simple case folding: "ẞ" is "ß", "Σ" and final "ς" are "σ"; a letter whose
// fold would take two, as "İ", stays itself). Keeps nothing.
#pragma once
#include <SDL3/SDL_stdinc.h>

// The folded code point of c; c itself when it has no fold.
Uint32 case_fold(Uint32 c);

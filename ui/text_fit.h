// Text in a box, on top of the single-line layer of ui/text.h: one line
// fitted into a width (cut with an ellipsis when too long, at its end or,
// for paths, at its start), and paragraphs word-wrapped into a width, drawn
// or only counted. Logical units; each line's y is the middle of its capitals.
#pragma once
#include <SDL3/SDL.h>

enum { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// One line in width: aligned when it fits; else cut to whole code points
// with "…" after the start that fits, or (keep_end) "…" before the end that
// fits. Answers the advance of what it drew (a caret goes right after it).
float ui_text_in(int face, float size, float x, float y, float width, int align, bool keep_end, Uint32 colour,
                 const char *text);
// The advance ui_text_in would give, drawing nothing.
float ui_text_in_w(int face, float size, float width, bool keep_end, const char *text);

// Word-wraps text into width, line k at y + k * step; answers the lines
// drawn. wrap draws only when asked; ui_wrap_lines counts the same lines.
int wrap(int face, float size, float x, float y, float width, float step, Uint32 colour, const char *text, bool draw);
int ui_wrap(int face, float size, float x, float y, float width, float step, Uint32 colour, const char *text);
int ui_wrap_lines(int face, float size, float width, const char *text);

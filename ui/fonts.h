// The four fonts compiled into the program (made by the build from ui/fonts):
// Noto Sans Regular, Medium and Bold and Noto Sans Mono, each a subset of the
// code points the toolkit can show (the 228 of every glyph sheet, and Latin
// Extended-A and B, Greek and Cyrillic), with its byte length beside it.
#pragma once
#include <cstddef>

extern const unsigned char ui_font_regular[];
extern const size_t ui_font_regular_size;
extern const unsigned char ui_font_medium[];
extern const size_t ui_font_medium_size;
extern const unsigned char ui_font_bold[];
extern const size_t ui_font_bold_size;
extern const unsigned char ui_font_mono[];
extern const size_t ui_font_mono_size;

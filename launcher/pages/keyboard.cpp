// The keyboard of a text popup for a pad: the keys of each field (letters
// with a shift, digits, the marks a name may hold, pages of accented Latin,
// Greek and Cyrillic letters, the address's characters, the code's digit
// pad), the focus moving over them, and the pad's, stick's and mouse's
// input. A key types through the field's own path (text_type, text_erase),
// so the field's rule, its limit and the selected text's rule hold alike.
#include "launcher/pages/keyboard.h"

#include "launcher/pages/meanings.h"
#include "launcher/pages/repeat.h"

#include "launcher/shell/actions.h"
#include "launcher/shell/popups.h"
#include "launcher/shell/shell.h"
#include "ui/pads.h"

keyboard_state keyboard;

namespace {

enum { CHAR_ROWS = 4 };

// One page of letters: rows of characters one space apart, small and
// capital (no capitals: the same either way).
struct letter_page {
    const char *name;
    const char *lower[CHAR_ROWS];
    const char *upper[CHAR_ROWS];
};

// A key of the last row: what it does, its character for KEY_CHAR, its
// width in columns.
struct last_key {
    int kind;
    const char *text;
    float span;
};

struct key_layout {
    int cols;
    const letter_page *pages[6];
    last_key last[KB_KEYS_MAX];
};

// The letters every name and the address start from.
constexpr letter_page latin = {
    "abc",
    {"1 2 3 4 5 6 7 8 9 0 -", "q w e r t y u i o p '", "a s d f g h j k l . ,", "z x c v b n m ! & _ +"},
    {"1 2 3 4 5 6 7 8 9 0 -", "Q W E R T Y U I O P '", "A S D F G H J K L . ,", "Z X C V B N M ! & _ +"},
};
constexpr letter_page accented = {
    "àéß",
    {"à á â ä ã å æ ç è é ê", "ë ì í î ï ñ ò ó ô ö õ", "ø œ ù ú û ü ý ÿ ð þ ß", "ł ś ź ż ą ę č ř š ž ğ"},
    {"À Á Â Ä Ã Å Æ Ç È É Ê", "Ë Ì Í Î Ï Ñ Ò Ó Ô Ö Õ", "Ø Œ Ù Ú Û Ü Ý Ÿ Ð Þ ß", "Ł Ś Ź Ż Ą Ę Č Ř Š Ž Ğ"},
};
constexpr letter_page greek = {
    "αβγ",
    {"α β γ δ ε ζ η θ ι κ λ", "μ ν ξ ο π ρ σ ς τ υ φ", "χ ψ ω ά έ ή ί ό ύ ώ", "ϊ ϋ ΐ ΰ"},
    {"Α Β Γ Δ Ε Ζ Η Θ Ι Κ Λ", "Μ Ν Ξ Ο Π Ρ Σ Σ Τ Υ Φ", "Χ Ψ Ω Ά Έ Ή Ί Ό Ύ Ώ", "Ϊ Ϋ ΐ ΰ"},
};
constexpr letter_page cyrillic = {
    "абв",
    {"а б в г д е ё ж з и й", "к л м н о п р с т у ф", "х ц ч ш щ ъ ы ь э ю я", "і ї є ґ ў ј љ њ ћ ђ џ"},
    {"А Б В Г Д Е Ё Ж З И Й", "К Л М Н О П Р С Т У Ф", "Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я", "І Ї Є Ґ Ў Ј Љ Њ Ћ Ђ Џ"},
};
// The marks a card's name may hold beyond the first page's (a file name
// holds none of / \ : * ? " < > | #).
constexpr letter_page name_marks = {
    "@€(",
    {"( ) [ ] { } @ $ % = ;", "~ ^ ` € £ ¥ ¢ § ° ± ×", "÷ ¡ ¿ « » – — … · © ®", "™ ¹ ² ³ ½ ¼ ¾ µ ¶"},
    {nullptr, nullptr, nullptr, nullptr},
};
// A ring name is printable ASCII: its marks are all of ASCII's.
constexpr letter_page ring_marks = {
    "@#(",
    {"( ) [ ] { } @ $ % = ;", "~ ^ ` \" # * / \\ : ? |", "< >", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};
constexpr letter_page address = {
    "abc",
    {"1 2 3 4 5 6 7 8 9 0 .", "q w e r t y u i o p :", "a s d f g h j k l [ ]", "z x c v b n m - _ %"},
    {"1 2 3 4 5 6 7 8 9 0 .", "Q W E R T Y U I O P :", "A S D F G H J K L [ ]", "Z X C V B N M - _ %"},
};
constexpr letter_page digits = {
    "123",
    {"1 2 3", "4 5 6", "7 8 9", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// Indexed by KEYS_ (popups.h).
constexpr key_layout layouts[] = {
    {0, {}, {}},
    {11, {&latin, &accented, &greek, &cyrillic, &name_marks},
     {{KEY_SHIFT, nullptr, 2}, {KEY_PAGE, nullptr, 2}, {KEY_SPACE, nullptr, 4}, {KEY_ERASE, nullptr, 3}}},
    {11, {&latin, &ring_marks},
     {{KEY_SHIFT, nullptr, 2}, {KEY_PAGE, nullptr, 2}, {KEY_SPACE, nullptr, 4}, {KEY_ERASE, nullptr, 3}}},
    {11, {&address}, {{KEY_SHIFT, nullptr, 3}, {KEY_ERASE, nullptr, 3}}},
    {3, {&digits}, {{KEY_CHAR, "0", 2}, {KEY_ERASE, nullptr, 1}}},
};

const key_layout *layout()
{
    int k = keyboard.keys;
    return k > 0 && k < (int)SDL_arraysize(layouts) ? &layouts[k] : nullptr;
}

const letter_page *page_of(const key_layout *l, int page)
{
    return l && page >= 0 && page < kb_pages() ? l->pages[page] : nullptr;
}

int char_rows(const letter_page *p)
{
    int n = 0;
    while (p && n < CHAR_ROWS && p->lower[n]) n++;
    return n;
}

int last_keys(const key_layout *l)
{
    int n = 0;
    while (l && n < KB_KEYS_MAX && l->last[n].span > 0) n++;
    return n;
}

// The i-th character of a row (one space apart) into out; answers the row's count.
int row_char(const char *row, int i, char *out, size_t size)
{
    int n = 0;
    if (out && size) out[0] = 0;
    for (const char *s = row; s && *s;) {
        const char *e = SDL_strchr(s, ' ');
        size_t len = e ? (size_t)(e - s) : SDL_strlen(s);
        if (n == i && out && len < size) {
            SDL_memcpy(out, s, len);
            out[len] = 0;
        }
        n++;
        s += len;
        if (*s == ' ') s++;
    }
    return n;
}

bool has_key(int kind)
{
    const key_layout *l = layout();
    for (int i = 0; i < last_keys(l); i++)
        if (l->last[i].kind == kind) return true;
    return false;
}

// A direction or erase: a press, or its hold repeating.
void act(int what)
{
    switch (what) {
    case MEAN_UP: kb_move(0, -1); break;
    case MEAN_DOWN: kb_move(0, +1); break;
    case MEAN_LEFT: kb_move(-1, 0); break;
    case MEAN_RIGHT: kb_move(+1, 0); break;
    case MEAN_ERASE: text_erase(); break;
    default: break;
    }
}

} // namespace

bool keyboard_shown()
{
    if (keyboard.for_pop != shell.pop) {
        keyboard = keyboard_state{};
        keyboard.for_pop = shell.pop;
        stick_rest();
        const pop_kind *k = pop_row(shell.pop);
        keyboard.keys = k && k->field.text ? k->field.keys : KEYS_NONE;
    }
    return keyboard.keys != KEYS_NONE && pads.dev != 0;
}

int kb_cols()
{
    const key_layout *l = layout();
    return l ? l->cols : 0;
}

int kb_pages()
{
    const key_layout *l = layout();
    int n = 0;
    while (l && n < (int)SDL_arraysize(l->pages) && l->pages[n]) n++;
    return n;
}

const char *kb_page_name(int page)
{
    const letter_page *p = page_of(layout(), page);
    return p ? p->name : "";
}

int kb_rows()
{
    const key_layout *l = layout();
    if (!l) return 0;
    return char_rows(page_of(l, keyboard.page)) + 1;
}

int kb_row_keys(int row)
{
    const key_layout *l = layout();
    int rows = kb_rows();
    if (row < 0 || row >= rows) return 0;
    if (row == rows - 1) return last_keys(l);
    return row_char(page_of(l, keyboard.page)->lower[row], -1, nullptr, 0);
}

bool kb_key_at(int row, int i, kb_key *out)
{
    const key_layout *l = layout();
    int rows = kb_rows();
    int n = kb_row_keys(row);
    if (i < 0 || i >= n) return false;
    SDL_zerop(out);
    if (row < rows - 1) {
        const letter_page *p = page_of(l, keyboard.page);
        const char *upper = p->upper[row] ? p->upper[row] : p->lower[row];
        char small[sizeof out->text], capital[sizeof out->text];
        row_char(p->lower[row], i, small, sizeof small);
        row_char(upper, i, capital, sizeof capital);
        SDL_strlcpy(out->text, keyboard.shift ? capital : small, sizeof out->text);
        out->cased = SDL_strcmp(small, capital) != 0;
        out->kind = KEY_CHAR;
        out->col = (float)(l->cols - n) / 2 + (float)i;
        out->span = 1;
        return true;
    }
    float total = 0;
    for (int k = 0; k < n; k++) total += l->last[k].span;
    float col = ((float)l->cols - total) / 2;
    for (int k = 0; k < i; k++) col += l->last[k].span;
    out->kind = l->last[i].kind;
    if (l->last[i].text) SDL_strlcpy(out->text, l->last[i].text, sizeof out->text);
    out->col = col;
    out->span = l->last[i].span;
    return true;
}

void kb_move(int dx, int dy)
{
    int rows = kb_rows();
    if (rows <= 0) return;
    if (dx) {
        int n = kb_row_keys(keyboard.row);
        if (n > 0) keyboard.at = ((keyboard.at + dx) % n + n) % n;
        return;
    }
    kb_key now;
    float centre = kb_key_at(keyboard.row, keyboard.at, &now) ? now.col + now.span / 2 : 0;
    int to = ((keyboard.row + dy) % rows + rows) % rows;
    int best = 0;
    float best_d = 1e9f;
    for (int i = 0; i < kb_row_keys(to); i++) {
        kb_key k;
        kb_key_at(to, i, &k);
        float d = SDL_fabsf(k.col + k.span / 2 - centre);
        if (d < best_d - 0.01f) best = i, best_d = d;
    }
    keyboard.row = to;
    keyboard.at = best;
}

void kb_shift()
{
    if (has_key(KEY_SHIFT)) keyboard.shift = !keyboard.shift;
}

void kb_next_page()
{
    int n = kb_pages();
    if (n < 2) return;
    // The last row (where the page key is) stays the last row.
    bool last = keyboard.row == kb_rows() - 1;
    keyboard.page = (keyboard.page + 1) % n;
    int rows = kb_rows();
    if (last || keyboard.row >= rows) keyboard.row = rows - 1;
    int keys = kb_row_keys(keyboard.row);
    if (keyboard.at >= keys) keyboard.at = keys - 1;
}

void kb_space()
{
    if (has_key(KEY_SPACE)) text_type(" ");
}

void kb_press_key(const kb_key &k)
{
    switch (k.kind) {
    case KEY_CHAR:
        text_type(k.text);
        // A capital is for one letter, as on a phone's keyboard.
        if (k.cased) keyboard.shift = false;
        break;
    case KEY_SHIFT: kb_shift(); break;
    case KEY_PAGE: kb_next_page(); break;
    case KEY_SPACE: kb_space(); break;
    case KEY_ERASE: text_erase(); break;
    default: break;
    }
}

void kb_press()
{
    kb_key k;
    if (kb_key_at(keyboard.row, keyboard.at, &k)) kb_press_key(k);
}

// The left stick moves as the direction pad does; true when it was the left stick.
static bool stick_event(const SDL_GamepadAxisEvent &a, Uint64 now)
{
    bool turned;
    int dir, by;
    if (!stick_meaning(a, &turned, &dir, &by)) return false;
    if (!turned) return true;
    if (dir == MEAN_NONE) hold_release(by);
    else if (keyboard.seen) { // else it only brings the keyboard back
        act(dir);
        hold_start(dir, by, a.which, now);
    }
    return true;
}

bool keyboard_event(const SDL_Event *e, Uint64 now)
{
    if (!keyboard_shown()) return false;
    if (e->type == SDL_EVENT_GAMEPAD_AXIS_MOTION) return stick_event(e->gaxis, now);
    if (e->type == SDL_EVENT_GAMEPAD_BUTTON_UP) {
        hold_release(e->gbutton.button);
        return true;
    }
    if (e->type != SDL_EVENT_GAMEPAD_BUTTON_DOWN) return false;
    meaning m = event_meaning(e, CTX_KEYS);
    // Back and done work whether or not the keyboard was on screen; any
    // other press first brings it back, so that it types what was seen.
    if (m.what == MEAN_BACK || m.what == MEAN_DONE) {
        press(m.what == MEAN_BACK ? ACT_POP_CLOSE : pop_primary(shell.pop));
        return true;
    }
    if (!keyboard.seen) return true;
    switch (m.what) {
    case MEAN_UP:
    case MEAN_DOWN:
    case MEAN_LEFT:
    case MEAN_RIGHT:
    case MEAN_ERASE:
        act(m.what);
        hold_start(m.what, m.button, m.pad, now);
        break;
    case MEAN_SHIFT: kb_shift(); break;
    case MEAN_KEYS_PAGE: kb_next_page(); break;
    case MEAN_CONFIRM: kb_press(); break;
    case MEAN_SPACE: kb_space(); break;
    default: break;
    }
    return true;
}

void keyboard_repeat(int what) { act(what); }

int kb_key_id(int row, int at) { return row * KB_KEYS_MAX + at; }

bool keyboard_hit(int id, bool press)
{
    if (!keyboard_shown() || !keyboard.seen) return false;
    keyboard.row = id / KB_KEYS_MAX;
    keyboard.at = id % KB_KEYS_MAX;
    if (press) kb_press();
    return true;
}

void keyboard_frame_shown()
{
    if (shell.pop != POP_NONE) keyboard.seen = pop_has_text(shell.pop) && keyboard_shown();
}

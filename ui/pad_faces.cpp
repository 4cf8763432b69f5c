// Pad styles, button faces, key caps and the hint bar: the naming table of
// each style, the style of a pad, the jobs of the four face buttons from
// SDL's labels, how an input's cap looks, and drawing caps and hints.
#include "ui/pad_faces.h"

#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pads.h"
#include "ui/shapes.h"
#include "ui/text.h"

#include <iterator>

namespace {

// back, start, guide and misc: a text name and an icon (the icon wins).
struct named_button {
    const char *name;
    int icon;
};

struct pad_style {
    const char *name;
    int type;    // the SDL gamepad type whose labels stand for the style
    int colours; // face colour set: 0 none, 1 Xbox, 2 PlayStation, 3 GameCube
    const char *shoulder[2];
    const char *trigger[2];
    const char *stick[2];
    named_button back, start, guide, misc;
    const char *touchpad;
    const char *paddle[4]; // right 1, left 1, right 2, left 2
};

constexpr named_button none_b = {"", -1};

// An empty entry keeps SDL's own name.
constexpr pad_style styles[] = {
    {"", 0, 0, {"", ""}, {"", ""}, {"", ""}, none_b, none_b, none_b, none_b, "", {"", "", "", ""}},
    {"xbox", 3, 1, {"LB", "RB"}, {"LT", "RT"}, {"LS", "RS"}, {"", ICON_VIEW}, {"", ICON_MENU}, {"Guide", -1},
     {"Share", -1}, "", {"P1", "P3", "P2", "P4"}},
    {"ps5", 6, 0, {"L1", "R1"}, {"L2", "R2"}, {"L3", "R3"}, {"Create", -1}, {"Options", -1}, {"PS", -1},
     {"Mute", -1}, "Touchpad", {"RB", "LB", "R Fn", "L Fn"}},
    {"switch", 7, 0, {"L", "R"}, {"ZL", "ZR"}, {"LS", "RS"}, {"", ICON_MINUS}, {"", ICON_PLUS}, {"", ICON_HOME},
     {"", ICON_CAPTURE}, "", {"SR", "SL", "SL", "SR"}},
    {"xbox360", 2, 1, {"LB", "RB"}, {"LT", "RT"}, {"LS", "RS"}, {"Back", -1}, {"Start", -1}, {"Guide", -1},
     {"Misc", -1}, "", {"P1", "P3", "P2", "P4"}},
    {"ps4", 5, 2, {"L1", "R1"}, {"L2", "R2"}, {"L3", "R3"}, {"Share", -1}, {"Options", -1}, {"PS", -1},
     {"Misc", -1}, "Touchpad", {"P1", "P3", "P2", "P4"}},
    {"ps3", 4, 2, {"L1", "R1"}, {"L2", "R2"}, {"L3", "R3"}, {"Select", -1}, {"Start", -1}, {"PS", -1},
     {"Misc", -1}, "", {"P1", "P3", "P2", "P4"}},
    {"gamecube", SDL_GAMEPAD_TYPE_GAMECUBE, 3, {"ZL", "Z"}, {"L", "R"}, {"LS", "RS"}, {"Back", -1}, {"Start", -1}, {"", ICON_HOME},
     {"", ICON_CAPTURE}, "", {"P1", "P3", "P2", "P4"}},
    {"steam", PAD_TYPE_STEAM, 0, {"L1", "R1"}, {"L2", "R2"}, {"L3", "R3"}, {"", ICON_VIEW}, {"", ICON_MENU}, {"Steam", -1},
     {"", ICON_MORE}, "", {"R4", "L4", "R5", "L5"}},
    {"generic", 1, 0, {"LB", "RB"}, {"LT", "RT"}, {"LS", "RS"}, {"Back", -1}, {"Start", -1}, {"Guide", -1},
     {"Misc", -1}, "Pad", {"P1", "P3", "P2", "P4"}},
};
static_assert(std::size(styles) == STYLE_COUNT, "one record per style");

constexpr Uint32 rgb(int r, int g, int b) { return 0xFF000000u | (Uint32)b << 16 | (Uint32)g << 8 | (Uint32)r; }

// One face symbol: a text or an icon, and its colour in each colour set (0 = not given).
struct face_symbol {
    const char *text;
    int icon;
    Uint32 colour[3]; // Xbox, PlayStation, GameCube
};

// Indexed by SDL's button label value (1 A ... 8 Triangle). The letters stand
// on the cap's fill (COL_FOCUS) at 4.5:1 or more, the red B and blue X a
// little lighter than the pads' own for it.
constexpr face_symbol faces[] = {
    {nullptr, -1, {0, 0, 0}},
    {"A", -1, {rgb(104, 200, 96), 0, rgb(92, 204, 156)}},
    {"B", -1, {rgb(243, 125, 120), 0, rgb(243, 125, 120)}},
    {"X", -1, {rgb(101, 164, 243), 0, 0}},
    {"Y", -1, {rgb(244, 200, 74), 0, 0}},
    {nullptr, ICON_CROSS, {0, rgb(132, 166, 242), 0}},
    {nullptr, ICON_CIRCLE, {0, rgb(242, 106, 112), 0}},
    {nullptr, ICON_SQUARE, {0, rgb(230, 136, 206), 0}},
    {nullptr, ICON_TRIANGLE, {0, rgb(94, 206, 174), 0}},
};

// A job's input number: confirm, back, X, Y.
constexpr int face_in[4] = {IN_CONFIRM, IN_BACK, IN_X, IN_Y};

// The caps of each input: keyboard names and pad names (0 for none; a face
// input's pad cap comes from the last pad's labels).
struct input_caps {
    const char *keys[2];
    const char *pads[2];
};
constexpr input_caps hint_names[IN_NONE] = {
    {{"Up", "Down"}, {"dpup", "dpdown"}},
    {{"Left", "Right"}, {"dpleft", "dpright"}},
    {{"Return", nullptr}, {nullptr, nullptr}},
    {{"Escape", nullptr}, {nullptr, nullptr}},
    {{"Q", nullptr}, {"leftshoulder", nullptr}},
    {{"E", nullptr}, {"rightshoulder", nullptr}},
    {{"Delete", nullptr}, {nullptr, nullptr}},
    {{"Backspace", nullptr}, {nullptr, nullptr}},
};

int job_of(int label)
{
    switch (label) {
    case 1: case 5: return 0;
    case 2: case 6: return 1;
    case 3: case 7: return 2;
    case 4: case 8: return 3;
    default: return -1;
    }
}

const pad_style &style_rec(int style) { return styles[style >= 0 && style < STYLE_COUNT ? style : STYLE_XBOX]; }

// The entry when it names something, else SDL's name.
const char *or_name(const char *entry, const char *name) { return entry && entry[0] ? entry : name; }

} // namespace

int ui_pad_style()
{
    if (pads.last_pad_style >= 0) return pads.last_pad_style;
    int n = 0;
    SDL_JoystickID *ids = SDL_GetGamepads(&n);
    twin_examine(ids, ids ? n : 0);
    int style = STYLE_XBOX;
    for (int i = 0; ids && i < n; i++)
        if (!ui_pad_hidden(ids[i])) {
            style = style_of(ids[i]);
            break;
        }
    SDL_free(ids);
    return style;
}

void face_jobs(const int labels[4], int jobs[4])
{
    int seen = 0;
    for (int b = 0; b < 4; b++) {
        jobs[b] = job_of(labels[b]);
        if (jobs[b] >= 0) seen |= 1 << jobs[b];
    }
    // Anything but one button per job: south confirms, east goes back.
    if (seen != 15)
        for (int b = 0; b < 4; b++) jobs[b] = b;
}

int ui_pad_face(SDL_JoystickID id, int button)
{
    if (button < 0 || button > 3) return IN_NONE;
    SDL_Gamepad *pad = SDL_GetGamepadFromID(id);
    SDL_GamepadType type = pad ? SDL_GAMEPAD_TYPE_UNKNOWN : SDL_GetGamepadTypeForID(id);
    int labels[4], jobs[4];
    for (int b = 0; b < 4; b++)
        labels[b] = pad ? (int)SDL_GetGamepadButtonLabel(pad, (SDL_GamepadButton)b)
                        : (int)SDL_GetGamepadButtonLabelForType(type, (SDL_GamepadButton)b);
    face_jobs(labels, jobs);
    return face_in[jobs[button]];
}

// The labels of the last pad's face buttons, each missing one taken from the style.
static void shown_labels(int style, int labels[4])
{
    for (int b = 0; b < 4; b++)
        labels[b] = pads.last_face[b] ? pads.last_face[b]
                                 : (int)SDL_GetGamepadButtonLabelForType((SDL_GamepadType)style_rec(style).type,
                                                                         (SDL_GamepadButton)b);
}

const char *ui_pad_face_name(int input)
{
    int labels[4], jobs[4];
    shown_labels(ui_pad_style(), labels);
    face_jobs(labels, jobs);
    for (int b = 0; b < 4; b++)
        if (face_in[jobs[b]] == input) return SDL_GetGamepadStringForButton((SDL_GamepadButton)b);
    return nullptr;
}

ui_look input_look(const char *name, int pad)
{
    ui_look look = {name, -1, 0, COL_TEXT};
    if (!name) return look;
    if (!pad) {
        static constexpr struct {
            const char *name, *shows;
            int icon;
        } keys[] = {{"Up", nullptr, ICON_UP},       {"Down", nullptr, ICON_DOWN}, {"Left", nullptr, ICON_LEFT},
                    {"Right", nullptr, ICON_RIGHT}, {"Return", "Enter", -1},      {"Escape", "Esc", -1},
                    {"Delete", "Del", -1}};
        for (const auto &k : keys)
            if (SDL_strcasecmp(name, k.name) == 0) {
                look.text = k.shows;
                look.icon = k.icon;
            }
        return look;
    }
    int style = ui_pad_style();
    const pad_style &st = style_rec(style);
    if (SDL_strcasecmp(name, "lefttrigger") == 0) return look.text = or_name(st.trigger[0], name), look;
    if (SDL_strcasecmp(name, "righttrigger") == 0) return look.text = or_name(st.trigger[1], name), look;
    const named_button *named = nullptr;
    SDL_GamepadButton b = SDL_GetGamepadButtonFromString(name);
    switch (b) {
    case SDL_GAMEPAD_BUTTON_DPAD_UP: look.text = nullptr, look.icon = ICON_UP; break;
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN: look.text = nullptr, look.icon = ICON_DOWN; break;
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT: look.text = nullptr, look.icon = ICON_LEFT; break;
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT: look.text = nullptr, look.icon = ICON_RIGHT; break;
    case SDL_GAMEPAD_BUTTON_SOUTH:
    case SDL_GAMEPAD_BUTTON_EAST:
    case SDL_GAMEPAD_BUTTON_WEST:
    case SDL_GAMEPAD_BUTTON_NORTH: {
        int labels[4];
        shown_labels(style, labels);
        int label = labels[b];
        look.round = 1;
        if (label >= 1 && label <= 8) {
            const face_symbol &f = faces[label];
            look.text = f.icon >= 0 ? nullptr : f.text;
            look.icon = f.icon;
            if (st.colours && f.colour[st.colours - 1]) look.colour = f.colour[st.colours - 1];
        }
        break;
    }
    case SDL_GAMEPAD_BUTTON_BACK: named = &st.back; break;
    case SDL_GAMEPAD_BUTTON_START: named = &st.start; break;
    case SDL_GAMEPAD_BUTTON_GUIDE: named = &st.guide; break;
    case SDL_GAMEPAD_BUTTON_MISC1: named = &st.misc; break;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: look.text = or_name(st.shoulder[0], name); break;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: look.text = or_name(st.shoulder[1], name); break;
    case SDL_GAMEPAD_BUTTON_LEFT_STICK: look.text = or_name(st.stick[0], name); break;
    case SDL_GAMEPAD_BUTTON_RIGHT_STICK: look.text = or_name(st.stick[1], name); break;
    case SDL_GAMEPAD_BUTTON_RIGHT_PADDLE1:
    case SDL_GAMEPAD_BUTTON_LEFT_PADDLE1:
    case SDL_GAMEPAD_BUTTON_RIGHT_PADDLE2:
    case SDL_GAMEPAD_BUTTON_LEFT_PADDLE2:
        look.text = or_name(st.paddle[b - SDL_GAMEPAD_BUTTON_RIGHT_PADDLE1], name);
        break;
    case SDL_GAMEPAD_BUTTON_TOUCHPAD:
        look.text = style == STYLE_PS5 || style == STYLE_PS4 || style == STYLE_GENERIC ? or_name(st.touchpad, name)
                                                                                       : "Pad";
        break;
    default: break;
    }
    if (named && named->icon >= 0) {
        look.text = nullptr;
        look.icon = named->icon;
        look.round = b != SDL_GAMEPAD_BUTTON_MISC1; // misc's icon cap stays square
    } else if (named) {
        look.text = or_name(named->name, name);
    }
    return look;
}

float cap_box(float x, float y, float s, const char *text, int icon, int round, Uint32 colour, int draw)
{
    float tw = text && text[0] ? ui_text_w(FACE_MEDIUM, s / 2, text) : 0;
    float w = round || icon >= 0 ? s : SDL_max(s, 0.62f * s + tw);
    if (!draw) return w;
    float r = round ? s / 2 : 0.24f * s;
    // a line one unit thick (whole pixels, at least one) around the cap's fill
    ui_round_line(x, y - s / 2, w, s, r, 1.0f, COL_LINE, COL_FOCUS);
    if (icon >= 0) ui_icon(icon, x + w / 2, y, (round ? 0.78f : 0.62f) * s, colour);
    else if (text && text[0]) ui_text(FACE_MEDIUM, s / 2, x + (w - tw) / 2, y, colour, text);
    return w;
}

float ui_cap_input_w(float s, const char *name, int pad)
{
    ui_look l = input_look(name, pad);
    return cap_box(0, 0, s, l.text, l.icon, l.round, l.colour, 0);
}

float ui_named_hint_w(float s, const ui_named_hint &hint, int pad, int draw, float x, float y)
{
    float g = 0.22f * s;
    float end = x; // right end of what is shown so far
    float cx = x;  // where the next cap starts
    if (hint.label && hint.label[0]) {
        float lw = draw ? ui_text(FACE_REGULAR, 0.56f * s, x, y, COL_TEXT2, hint.label)
                        : ui_text_w(FACE_REGULAR, 0.56f * s, hint.label);
        end = x + lw;
        cx = end + 1.6f * g;
    }
    for (const char *c : hint.caps) {
        if (!c) continue;
        ui_look l = input_look(c, pad);
        float w = cap_box(cx, y, s, l.text, l.icon, l.round, l.colour, draw);
        end = cx + w;
        cx = end + g;
    }
    return end - x;
}

float hint_w(float s, const ui_hint *hint, int pad, int draw, float x, float y)
{
    if (!hint) return 0;
    ui_named_hint named = {hint->label, {}};
    int n = 0;
    const int ins[2] = {hint->in1, hint->in2};
    for (int in : ins) {
        if (in < 0 || in >= IN_NONE) continue;
        if (!pad) {
            named.caps[n++] = hint_names[in].keys[0];
            named.caps[n++] = hint_names[in].keys[1];
        } else if (in == IN_CONFIRM || in == IN_BACK || in == IN_X || in == IN_Y) {
            named.caps[n++] = ui_pad_face_name(in); // none when no button has the job
        } else {
            named.caps[n++] = hint_names[in].pads[0];
            named.caps[n++] = hint_names[in].pads[1];
        }
    }
    return ui_named_hint_w(s, named, pad, draw, x, y);
}

void ui_named_hints(float x, float y, float s, const ui_named_hint *hints, int count, int pad, float right)
{
    if (!hints || count <= 0) return;
    float total = 0;
    for (int i = 0; i < count; i++) total += ui_named_hint_w(s, hints[i], pad, 0, 0, y);
    float gap = 1.1f * s;
    if (count > 1 && x + total + gap * (float)(count - 1) > right)
        gap = SDL_max(0.4f * s, (right - x - total) / (float)(count - 1));
    for (int i = 0; i < count; i++) x += ui_named_hint_w(s, hints[i], pad, 1, x, y) + gap;
}

float ui_hints(float x, float y, float s, const ui_hint *hints, int count, int align)
{
    if (!hints || count <= 0) return 0;
    int pad = pads.dev != 0;
    float total = 0;
    for (int i = 0; i < count; i++) total += hint_w(s, &hints[i], pad, 0, 0, 0) + (i ? 1.1f * s : 0);
    if (align == 2) x -= total;
    for (int i = 0; i < count; i++) x += hint_w(s, &hints[i], pad, 1, x, y) + 1.1f * s;
    return total;
}

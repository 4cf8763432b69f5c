// Gamepads and Steam Input twins: Steam's pad list file, the examination
// that leaves out the pads Steam Input stands in for, the dropping of their
// events, and the last device used.
#include "ui/pads.h"

#include "platform/platform.h"

// The one shared state of pad handling, filled by the functions below; ui_pads_reset puts back the
// values pads_state{} gives.
pads_state pads;

namespace {

enum : Uint16 { STEAM_VENDOR = 0x28DE, STEAM_PRODUCT = 0x11FF };

// Null until ui_pad_logger sets it; while null, twin_say formats nothing.
void (*twin_log)(const char *line);

void twin_say(SDL_PRINTF_FORMAT_STRING const char *fmt, ...) SDL_PRINTF_VARARG_FUNC(1);
void twin_say(SDL_PRINTF_FORMAT_STRING const char *fmt, ...)
{
    if (!twin_log) return;
    // Longer lines are cut to 511 bytes by SDL_vsnprintf, which still ends them with a zero.
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    SDL_vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    twin_log(line);
}

bool is_hidden(SDL_JoystickID id)
{
    // Linear search over the entries twin_update last filled.
    for (int i = 0; i < pads.twin_hidden_n; i++)
        if (pads.twin_hidden[i] == id) return true;
    return false;
}

// Whether a joystick is SDL's idea of Steam's virtual pad by its ids alone.
bool steam_ids(SDL_JoystickID id)
{
    return SDL_GetJoystickVendorForID(id) == STEAM_VENDOR && SDL_GetJoystickProductForID(id) == STEAM_PRODUCT;
}

// The list file's bytes, one more than a list may have to notice a longer
// file: scratch, static for its size, read and parsed at once.
char steam_buf[STEAM_LIST_MAX + 1];

// Reads the list file whole into steam_buf: only a regular file of at most
// STEAM_LIST_MAX bytes, so a pipe, a device or a huge file named by the
// environment never blocks nor grows the launcher. Answers the length, or -1
// with SDL's error set.
Sint64 load_list(const SDL_PathInfo &info)
{
    // The size checked here is taken before the open, so the read below can still meet a file that
    // grew since.
    if (info.type != SDL_PATHTYPE_FILE) return SDL_SetError("not a regular file"), -1;
    if (info.size > (Uint64)STEAM_LIST_MAX) return SDL_SetError("larger than %d bytes", (int)STEAM_LIST_MAX), -1;
    SDL_IOStream *io = SDL_IOFromFile(pads.steam_path, "rb");
    if (!io) return -1;
    size_t got = 0;
    for (;;) {
        // Reads until end or error (n == 0) or until the buffer is full; asking for one byte more
        // than STEAM_LIST_MAX lets a file that grew after SDL_GetPathInfo fail the check below.
        size_t n = SDL_ReadIO(io, steam_buf + got, sizeof steam_buf - got);
        got += n;
        if (n == 0 || got == sizeof steam_buf) break;
    }
    // Reaching the end of the file is not an error status, so only a failed read ends here with
    // -1.
    bool failed = SDL_GetIOStatus(io) == SDL_IO_STATUS_ERROR;
    SDL_CloseIO(io);
    if (failed) return -1;
    if (got > (size_t)STEAM_LIST_MAX) return SDL_SetError("larger than %d bytes", (int)STEAM_LIST_MAX), -1;
    return (Sint64)got;
}

// Brings Steam's list up to date with its file.
void steam_list_update()
{
    // The environment is read once per state; later calls only compare the file's modification
    // time.
    if (!pads.steam_tried) {
        pads.steam_tried = true;
        const char *v = SDL_getenv("SteamVirtualGamepadInfo");
        if (v && v[0]) {
            // A Linux path seen from Wine: the Linux root is drive Z:.
            bool z = v[0] == '/' && !SDL_GetPathInfo(v, nullptr);
            int need = SDL_snprintf(pads.steam_path, sizeof pads.steam_path, "%s%s", z ? "Z:" : "", v);
            // SDL_snprintf answers the length it needed, so a value equal to the buffer's size
            // already means the path was cut.
            if (need >= (int)sizeof pads.steam_path) {
                // never read some other file through a cut path
                twin_say("Steam's pad list: its path is too long (%d bytes): no list", need);
                pads.steam_path[0] = 0;
                return;
            }
            twin_say("Steam's pad list: %s", plat_shown(pads.steam_path));
        }
    }
    // No variable, or a path too long: there is nothing to read.
    if (!pads.steam_path[0]) return;
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(pads.steam_path, &info)) {
        // Logged only on the change from readable to unreadable, so a missing file is not reported
        // at each examination.
        if (pads.steam_read) twin_say("Steam's pad list: cannot be read now: %s", plat_error());
        pads.steam_read = false;
        return;
    }
    // After a good read with an unchanged time, the slots in pads.steam are still current and the
    // file is not read again.
    if (pads.steam_read && info.modify_time == pads.steam_mtime) return;
    Sint64 len = load_list(info);
    if (len < 0) {
        // reported once per change of state; tried again at each examination
        if (pads.steam_read || pads.steam_mtime == 0) twin_say("Steam's pad list: cannot be read: %s", plat_error());
        pads.steam_read = false;
        pads.steam_mtime = info.modify_time;
        return;
    }
    // The parse clears every slot first, so slots gone from the file stop being present.
    steam_list_parse(steam_buf, (size_t)len, pads.steam);
    pads.steam_read = true;
    pads.steam_mtime = info.modify_time;
    for (int s = 0; s < STEAM_SLOTS; s++) {
        const steam_slot &r = pads.steam[s];
        if (!r.present) continue;
        // A type of 0 comes from no type line or a name SDL does not know.
        const char *type = r.type ? SDL_GetGamepadStringForType((SDL_GamepadType)r.type) : nullptr;
        twin_say("Steam's pad list: slot %d \"%s\" %04x:%04x %s", s, r.name, r.vendor, r.product,
                 type ? type : "(no type)");
    }
}

// Read from the process's own environment, where SDL's gamepad code reads
// the same variables: SDL's copy (SDL_getenv) can differ from it.
bool env_true(const char *name)
{
    // Only "1" and "true" in any case count as true.
    const char *v = SDL_getenv_unsafe(name);
    return v && (SDL_strcmp(v, "1") == 0 || SDL_strcasecmp(v, "true") == 0);
}

int seen_index(SDL_JoystickID id)
{
    // The index into twin_seen is also the index into twin_slot.
    for (int i = 0; i < pads.twin_seen_n; i++)
        if (pads.twin_seen[i] == id) return i;
    return -1;
}

// The labels of an opened pad's face buttons; false (all 0) when it is not open.
void pad_labels(SDL_JoystickID id, int labels[4])
{
    SDL_Gamepad *pad = SDL_GetGamepadFromID(id);
    // A 0 here is SDL's unknown label, which makes shown_labels take the style's label for that
    // button.
    for (int b = 0; b < 4; b++) labels[b] = pad ? (int)SDL_GetGamepadButtonLabel(pad, (SDL_GamepadButton)b) : 0;
}

} // namespace

// Passing null stops the logging.
void ui_pad_logger(void (*fn)(const char *line)) { twin_log = fn; }

bool ui_pad_is_steam(SDL_JoystickID id)
{
    // A pad counts as Steam's by its ids alone, or once opened, by having a Steam handle.
    if (steam_ids(id)) return true;
    SDL_Gamepad *pad = SDL_GetGamepadFromID(id);
    return pad && SDL_GetGamepadSteamHandle(pad) != 0;
}

// "[slot N]" lines start a slot and "key=value" lines fill it; e.g. "[slot 1]", "VID=0x45e",
// "type=xbox360" mark slots[1] present with vendor 0x45e and the type SDL gives for that name.
void steam_list_parse(const char *text, size_t len, steam_slot slots[STEAM_SLOTS])
{
    SDL_memset(slots, 0, sizeof(steam_slot) * STEAM_SLOTS);
    steam_slot *cur = nullptr;
    size_t i = 0;
    while (i < len) {
        size_t a = i;
        while (i < len && text[i] != '\r' && text[i] != '\n') i++;
        const char *line = text + a;
        size_t n = i - a;
        while (i < len && (text[i] == '\r' || text[i] == '\n')) i++; // CR, LF or both; empty lines say nothing
        // "[slot N]"
        if (n > 6 && SDL_memcmp(line, "[slot ", 6) == 0) {
            char num[24];
            size_t k = 6, m = 0;
            while (k < n && line[k] != ']' && m + 1 < sizeof num) num[m++] = line[k++];
            num[m] = 0;
            char *end = nullptr;
            long v = SDL_strtol(num, &end, 10);
            // Only a whole number directly followed by ']' is a header; "[slot 2x]" or "[slot ]"
            // fall through to the key parsing.
            if (k < n && line[k] == ']' && m > 0 && end && !*end) {
                // A number outside 0 to STEAM_SLOTS - 1 leaves no current slot, so its keys are
                // dropped, not written into another slot.
                cur = v >= 0 && v < STEAM_SLOTS ? &slots[v] : nullptr;
                if (cur) cur->present = 1;
                continue;
            }
        }
        size_t klen = 0;
        while (klen < n && line[klen] != '=') klen++;
        // Keys before any valid header, and lines without '=', are skipped.
        if (!cur || klen == n) continue;
        const char *eq = line + klen;
        char value[128];
        // Values longer than 127 bytes are cut; a name is cut again to the size of cur->name.
        size_t vlen = SDL_min(n - klen - 1, sizeof value - 1);
        SDL_memcpy(value, eq + 1, vlen);
        value[vlen] = 0;
        // Keys match exactly and with case: "vid" or "VIDX" are not VID.
        auto key_is = [&](const char *k) { return SDL_strlen(k) == klen && SDL_memcmp(line, k, klen) == 0; };
        // Base 0 reads "0x45e" as hex and "1118" as decimal; the result is cut to 16 bits.
        if (key_is("VID")) cur->vendor = (Uint16)SDL_strtoul(value, nullptr, 0);
        else if (key_is("PID")) cur->product = (Uint16)SDL_strtoul(value, nullptr, 0);
        else if (key_is("type")) cur->type = (Uint32)SDL_GetGamepadTypeFromString(value);
        else if (key_is("name")) SDL_strlcpy(cur->name, value, sizeof cur->name);
    }
}

void twin_update(const SDL_JoystickID *ids, int count)
{
    // A null list counts as empty.
    if (!ids) count = 0;
    // Only the first TWIN_PADS ids are examined; any beyond them are never hidden.
    int n = SDL_min(count, (int)TWIN_PADS);
    Uint64 now = SDL_GetTicks();
    // The same ids in the same order examined under a second ago are not examined again; after a
    // second the work repeats, so a changed list file is noticed.
    if (n == pads.twin_seen_n && now - pads.twin_at < 1000 && (n == 0 || SDL_memcmp(ids, pads.twin_seen, sizeof(SDL_JoystickID) * n) == 0))
        return;
    pads.twin_at = now;
    // The previous hidden set, kept to log only pads newly hidden and pads used again.
    SDL_JoystickID old[TWIN_PADS];
    int old_n = pads.twin_hidden_n;
    SDL_memcpy(old, pads.twin_hidden, sizeof old);
    pads.twin_hidden_n = 0;
    pads.twin_seen_n = n;
    if (n > 0) SDL_memcpy(pads.twin_seen, ids, sizeof(SDL_JoystickID) * n);
    bool steam_seen = false;
    // u counts the Steam pads met so far, for the fallback below.
    int u = 0;
    for (int k = 0; k < n; k++) {
        pads.twin_slot[k] = -1;
        if (!ui_pad_is_steam(ids[k])) continue;
        steam_seen = true;
        // The list file is brought up to date at most once per examination, at the first Steam
        // pad.
        if (u == 0) steam_list_update();
        int slot = -1;
        if (pads.steam_read) {
            // The pad's player index names its slot when that slot is present; otherwise the u-th
            // Steam pad takes the u-th present slot: with slots 0 and 2 present, the second Steam
            // pad (u 1) takes slot 2.
            int p = SDL_GetGamepadPlayerIndexForID(ids[k]);
            if (p >= 0 && p < STEAM_SLOTS && pads.steam[p].present) {
                slot = p;
            } else {
                // the U-th present slot in slot order
                for (int s = 0, met = 0; s < STEAM_SLOTS && slot < 0; s++)
                    if (pads.steam[s].present && met++ == u) slot = s;
            }
        }
        if (slot >= 0) {
            pads.twin_slot[k] = slot;
            const steam_slot &r = pads.steam[slot];
            // Hides the first pad, not Steam's and not already hidden, whose vendor and product
            // match the slot; a slot with no VID hides none, and break keeps it to one pad per
            // Steam pad.
            for (int j = 0; r.vendor && j < n; j++) {
                if (ui_pad_is_steam(ids[j]) || is_hidden(ids[j])) continue;
                if (SDL_GetJoystickVendorForID(ids[j]) != r.vendor || SDL_GetJoystickProductForID(ids[j]) != r.product)
                    continue;
                pads.twin_hidden[pads.twin_hidden_n] = ids[j];
                pads.twin_by[pads.twin_hidden_n] = ids[k];
                pads.twin_by_slot[pads.twin_hidden_n] = slot;
                pads.twin_hidden_n++;
                break;
            }
        }
        u++;
    }
    // Without a readable list no pad can be matched, so when SDL is told to allow Steam's virtual
    // pad, every other pad is left out, with twin_by 0 meaning no Steam pad is known for it.
    if (steam_seen && !pads.steam_read && env_true("SDL_GAMECONTROLLER_ALLOW_STEAM_VIRTUAL_GAMEPAD"))
        for (int j = 0; j < n; j++)
            if (!ui_pad_is_steam(ids[j]) && !is_hidden(ids[j])) {
                pads.twin_hidden[pads.twin_hidden_n] = ids[j];
                pads.twin_by[pads.twin_hidden_n] = 0;
                pads.twin_by_slot[pads.twin_hidden_n] = -1;
                pads.twin_hidden_n++;
            }
    for (int h = 0; h < pads.twin_hidden_n; h++) {
        SDL_JoystickID id = pads.twin_hidden[h];
        bool was = false;
        // Pads already hidden before are not logged again.
        for (int o = 0; o < old_n && !was; o++) was = old[o] == id;
        if (was) continue;
        const char *name = SDL_GetGamepadNameForID(id);
        unsigned vid = SDL_GetJoystickVendorForID(id), pid = SDL_GetJoystickProductForID(id);
        if (pads.twin_by[h])
            twin_say("gamepad %u \"%s\" %04x:%04x left out: Steam Input gives it as its pad %u (slot %d)",
                     (unsigned)id, name ? name : "", vid, pid, (unsigned)pads.twin_by[h], pads.twin_by_slot[h]);
        else
            twin_say("gamepad %u \"%s\" %04x:%04x left out: a Steam Input pad is there and Steam's pad list "
                     "cannot be read", (unsigned)id, name ? name : "", vid, pid);
    }
    // Uses the full list, not the capped n; with an empty list nothing is logged, as the old pads
    // are not connected.
    if (count > 0)
        for (int o = 0; o < old_n; o++) {
            if (is_hidden(old[o])) continue;
            bool connected = false;
            for (int j = 0; j < count && !connected; j++) connected = ids[j] == old[o];
            if (connected) twin_say("gamepad %u is used again", (unsigned)old[o]);
        }
}

void twin_examine(const SDL_JoystickID *ids, int count)
{
    // twin_dirty 1 with this time lets twin_refresh skip a new examination for 250 ms.
    pads.twin_dirty = 1;
    pads.twin_polled = SDL_GetTicks();
    twin_update(ids, count);
}

void twin_refresh()
{
    // Within 250 ms of the last examination, and with no pad added, removed or remapped since
    // (those clear twin_dirty), the hidden set is kept as it is.
    if (pads.twin_dirty == 1 && SDL_GetTicks() - pads.twin_polled < 250) return;
    int n = 0;
    SDL_JoystickID *ids = SDL_GetGamepads(&n);
    twin_examine(ids, ids ? n : 0);
    SDL_free(ids);
}

int twin_slot_of(SDL_JoystickID id)
{
    int i = seen_index(id);
    // -1 for a pad absent from the last examined list or matched to no slot.
    return i >= 0 ? pads.twin_slot[i] : -1;
}

const steam_slot *twin_steam_slot(int slot)
{
    // A slot in range but not present is still answered, with present and type 0.
    return slot >= 0 && slot < STEAM_SLOTS ? &pads.steam[slot] : nullptr;
}

bool ui_pad_hidden(SDL_JoystickID id) { return is_hidden(id); }

int ui_pad_event_hidden(const SDL_Event *e)
{
    // Events outside SDL's gamepad range answer 0 and are kept.
    if (!e || e->type < SDL_EVENT_GAMEPAD_AXIS_MOTION || e->type > SDL_EVENT_GAMEPAD_SENSOR_UPDATE) return 0;
    if (e->type == SDL_EVENT_GAMEPAD_ADDED || e->type == SDL_EVENT_GAMEPAD_REMOVED ||
        e->type == SDL_EVENT_GAMEPAD_REMAPPED) {
        // Clearing twin_dirty makes the next twin_refresh examine the changed pad list; these
        // events themselves are kept.
        pads.twin_dirty = 0;
        return 0;
    }
    twin_refresh();
    // every gamepad event carries its pad's id in the same place
    return is_hidden(e->gdevice.which) ? 1 : 0;
}

int ui_note_event(const SDL_Event *e)
{
    if (!e) return 0;
    // Taken before the switch so the answer says whether the device or the face labels changed.
    int was_dev = pads.dev, was_face[4];
    SDL_memcpy(was_face, pads.last_face, sizeof was_face);
    switch (e->type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_DOWN: pads.dev = 0; break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN: note_pad(e->gbutton.which); break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // Only an axis pushed beyond 20000 either way counts as using the pad; smaller movements
        // leave the device as it was.
        if (e->gaxis.value >= 20001 || e->gaxis.value <= -20001) note_pad(e->gaxis.which);
        break;
    default: break;
    }
    // Answers 1 when the device or any face label changed, else 0.
    return pads.dev != was_dev || SDL_memcmp(was_face, pads.last_face, sizeof was_face) != 0;
}

// SDL_GamepadType to a style.
static int style_of_type(int type)
{
    switch (type) {
    case SDL_GAMEPAD_TYPE_XBOX360: return STYLE_XBOX360;
    case SDL_GAMEPAD_TYPE_XBOXONE: return STYLE_XBOX;
    case SDL_GAMEPAD_TYPE_PS3: return STYLE_PS3;
    case SDL_GAMEPAD_TYPE_PS4: return STYLE_PS4;
    case SDL_GAMEPAD_TYPE_PS5: return STYLE_PS5;
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return STYLE_SWITCH;
    case SDL_GAMEPAD_TYPE_GAMECUBE: return STYLE_GAMECUBE;
    case PAD_TYPE_STEAM: return STYLE_STEAM;
    // Any other type, the unknown one too, shows as generic.
    default: return STYLE_GENERIC;
    }
}

int style_of(SDL_JoystickID id)
{
    // A pad that is not Steam's takes the style of the type SDL reports for it.
    if (!ui_pad_is_steam(id)) return style_of_type((int)SDL_GetGamepadTypeForID(id));
    // Steam Input's pad stands for the pad in its slot; Steam's list says which.
    twin_refresh();
    int slot = twin_slot_of(id);
    const steam_slot *s = twin_steam_slot(slot);
    // The slot's type from Steam's list decides; without one, SteamDeck set to "1" chooses the
    // Steam style, otherwise Xbox.
    if (s && s->type) return style_of_type((int)s->type);
    const char *deck = SDL_getenv("SteamDeck");
    return deck && SDL_strcmp(deck, "1") == 0 ? STYLE_STEAM : STYLE_XBOX;
}

void note_pad(SDL_JoystickID id)
{
    // dev takes the pad's style, so dev above 0 names a pad style and 0 the keyboard, which
    // ui_note_event sets on a key or mouse press.
    int style = style_of(id);
    pads.last_pad_style = style;
    pads.dev = style;
    // Only pads with Steam's virtual ids take the labels of their slot's type; all others, and
    // those without a typed slot, read the opened pad's labels.
    if (steam_ids(id)) {
        twin_refresh();
        const steam_slot *s = twin_steam_slot(twin_slot_of(id));
        if (s && s->type) {
            for (int b = 0; b < 4; b++)
                pads.last_face[b] = (int)SDL_GetGamepadButtonLabelForType((SDL_GamepadType)s->type, (SDL_GamepadButton)b);
            return;
        }
    }
    pad_labels(id, pads.last_face);
}

void ui_pads_start()
{
    const char *deck = SDL_getenv("SteamDeck");
    // With SteamDeck set to "1", the Steam style shows before any pad is used.
    if (deck && SDL_strcmp(deck, "1") == 0) ui_set_device(STYLE_STEAM);
}

void ui_set_device(int d)
{
    if (d < 0 || d > 9) return;
    pads.dev = d;
    // A pad device sets the style and clears the face labels, so shown_labels takes them from the
    // style's type; device 0 keeps the last pad style.
    if (d > 0) {
        pads.last_pad_style = d;
        SDL_memset(pads.last_face, 0, sizeof pads.last_face);
    }
}

int ui_device_named(const char *name)
{
    static constexpr struct {
        const char *name;
        int d;
    } names[] = {{"keys", 0}, {"xbox", 1},     {"ps", 2},  {"ps5", 2},      {"switch", 3},  {"xbox360", 4},
                 {"ps4", 5},  {"ps3", 6},      {"gamecube", 7}, {"steam", 8}, {"generic", 9}};
    for (const auto &n : names)
        if (name && SDL_strcasecmp(name, n.name) == 0) return n.d;
    return -1;
}

void ui_pads_reset() { pads = pads_state{}; }

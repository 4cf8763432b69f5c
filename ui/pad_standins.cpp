// Stand-ins for the pad faces and the forced device until the gamepad
// module's own arrive: faces by SDL's button labels.
#include "ui/pad_faces.h"
#include "ui/pads.h"

int dev;

// Answers the job from the button's SDL label, so the Xbox letter and the PlayStation symbol in
// one position share a job (A and Cross confirm); a pad that is not open, or a label outside these
// eight, gives IN_NONE.
int ui_pad_face(SDL_JoystickID id, int button)
{
    SDL_Gamepad *g = SDL_GetGamepadFromID(id);
    switch (g ? SDL_GetGamepadButtonLabel(g, (SDL_GamepadButton)button) : SDL_GAMEPAD_BUTTON_LABEL_UNKNOWN) {
    case SDL_GAMEPAD_BUTTON_LABEL_A:
    case SDL_GAMEPAD_BUTTON_LABEL_CROSS: return IN_CONFIRM;
    case SDL_GAMEPAD_BUTTON_LABEL_B:
    case SDL_GAMEPAD_BUTTON_LABEL_CIRCLE: return IN_BACK;
    case SDL_GAMEPAD_BUTTON_LABEL_X:
    case SDL_GAMEPAD_BUTTON_LABEL_SQUARE: return IN_X;
    case SDL_GAMEPAD_BUTTON_LABEL_Y:
    case SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE: return IN_Y;
    default: return IN_NONE;
    }
}

void ui_set_device(int d)
{
    // Values outside 0 to 9 are ignored and dev keeps its value.
    if (d >= 0 && d <= 9) dev = d;
}

int ui_device_named(const char *name)
{
    static const char *const names[] = {"keys", "xbox", "ps", "switch", "xbox360", "ps4", "ps3", "gamecube", "steam",
                                        "generic"};
    if (!name) return -1;
    // "ps5" is another name for "ps" (2); any other name answers its index in the table, so "keys"
    // is 0 and "generic" 9, with case ignored.
    if (SDL_strcasecmp(name, "ps5") == 0) return 2;
    for (int i = 0; i < (int)SDL_arraysize(names); i++)
        if (SDL_strcasecmp(name, names[i]) == 0) return i;
    return -1;
}

// A benchmark build of the launcher with one of SDL's virtual gamepads
// attached at start, to measure the idle wake-ups with a pad connected. The
// shipped program has no such option.
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

int main(int argc, char **argv)
{
    SDL_SetMainReady();
    if (!SDL_Init(SDL_INIT_GAMEPAD)) return 1;
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.vendor_id = 0x054C; // a PS4 pad, as SDL's database knows it
    desc.product_id = 0x05C4;
    desc.name = "bench pad";
    if (!SDL_AttachVirtualJoystick(&desc)) return 1;
    int code = SDL_main(argc, argv);
    return code;
}

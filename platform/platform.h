// The platform layer: everything that differs between the Windows program
// (also under Wine and Proton) and the native Linux development build.
// Nothing outside this folder asks which system it runs on.
#pragma once
#include <cstddef>

// The separator used where paths are joined with a backslash on Windows.
extern const char plat_sep;

// Whether file names match without regard to case (Windows, and Wine's view
// of any folder), so that a file listed as X.CARD opens as X.card.
extern const bool plat_names_any_case;

// The launcher's own program file name, and the suffix program files carry.
extern const char *const plat_self_name;    // "corva-launcher.exe" / "corva-launcher"
extern const char *const plat_exe_suffix;   // ".exe" / ""

// The private Python runtime below the launcher's folder, and the name the
// system finds when it is missing.
extern const char *const plat_python_rel;   // "python\pythonw.exe" / "python/pythonw.exe"
extern const char *const plat_python_name;  // "pythonw.exe"

// The Vulkan loader's library name.
extern const char *const plat_vulkan_loader;

// Folders of the host system as this program sees them (Wine maps the Linux
// root to Z:). The board name file of the machine.
extern const char *const plat_home_root;       // "Z:/home" / "/home"
extern const char *const plat_media_root;      // "Z:/run/media" / "/run/media"
extern const char *const plat_board_name_file; // "Z:\sys\class\dmi\id\product_name" / "/sys/..."

// Whether Wine runs us: fills Wine's version and the host system's name
// (empty when Wine does not tell) and answers true. The Linux build finds no
// Wine, since ntdll.dll does not load there.
bool plat_wine(char *version, size_t version_size, char *host, size_t host_size);

// Path normalisation of set folders: at most 1023 characters, every separator
// made the platform's own, then a final "." after a separator and a final
// separator dropped (a drive root like C:\ and "/" alone stay).
void plat_normalise_path(const char *in, char *out, size_t out_size);

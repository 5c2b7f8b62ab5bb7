// The settings file "indstillinger.txt": last chosen language, last name and
// whether the music plays.
#pragma once

constexpr int SETTINGS_PATH_SIZE = 1024;

// Sets the settings path; an empty path means no settings file at all.
void set_settings_path(const char* path);
const char* settings_path();

// Reads the file: fills the settings language code, the remembered name and
// the music setting.
void read_settings();

// Rewrites the file with the current language (or the saved one, see
// keep_saved_language), the remembered name and the music setting, keeping
// the old file's lines this run did not read or does not know; false when
// it could not (a failed read of the old file included; the save is then
// due and tried again). Called after a language step, name entry and the M
// key.
bool write_settings();
// While set, write_settings writes the language read from the file (no
// language line when it had none) instead of the current one: a run with
// "--sprog" speaks its language for that run only. Start-up sets it for
// such a run; the L key clears it, the player then choosing a language.
void keep_saved_language(bool keep);

// The remembered name: the last one confirmed in name entry or read from
// the file, 16 bytes; name entry offers and updates it.
char* remembered_name();

// The language code read by read_settings ("" when none).
const char* settings_language_code();

// The "musik" line read (0 or 1), or -1 when none was read or set. Start-up
// reads it to start with the music off.
int settings_music();
// Sets what the "musik" line says (0 or 1; -1: nothing known, an old line
// is kept).
void set_settings_music(int on);

// The settings file "indstillinger.txt": last chosen language and last name.
#pragma once

constexpr int SETTINGS_PATH_SIZE = 1024;

// Sets the settings path; an empty path means no settings file at all.
void set_settings_path(const char* path);
const char* settings_path();

// Reads the file: fills the settings language code and the remembered name.
// Called once at start-up, only without "--sprog".
void read_settings();

// Rewrites the file with the current language and the remembered name.
// Called after a language step and after name entry.
void write_settings();

// The language code read by read_settings ("" when none).
const char* settings_language_code();

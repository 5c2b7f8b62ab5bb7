// The data directory: where the game keeps its files between runs.
#pragma once

// Forms the data directory, "%s/tavlio" on an absolute XDG_DATA_HOME, else
// "%s/.local/share/tavlio" on a non-empty HOME, creating it (mode 0700) and
// the directories above it that belong to it; removes the game's stale
// temporary files there and in its own pictures' folder; with XDG_DATA_HOME
// copies each file of the old directory that the new one lacks (never over
// one it has), and the own pictures with their files into a new directory
// without a pictures' folder. Writes the settings and results paths
// (1024-byte buffers). Without a usable directory (none set, or one that
// does not fit in 899 bytes) makes nothing, leaves both paths empty and
// returns false.
bool prepare_data_directory(const char* home, const char* xdg_data_home, char* settings_path,
                            char* results_path);

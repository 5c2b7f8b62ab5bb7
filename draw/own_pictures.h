// The player's own pictures: stored copies in "egne_billeder" in the data
// directory, one file "billede_NNNN.jpg" each (NNNN its number, 1-9999,
// never reused while the file is there). Up to OWN_PICTURES are kept, each
// in a slot; an own picture is puzzled as the place OWN_PLACE_BASE + slot.
#pragma once

#include <SDL.h>

#include <cstddef>

constexpr int OWN_PICTURES = 50;          // kept at most
constexpr int OWN_PLACE_BASE = 1000;      // place number of slot 0
constexpr int OWN_PICTURE_NUMBER_MAX = 9999;
// The folder of the stored copies in the data directory.
constexpr const char* OWN_PICTURES_FOLDER = "egne_billeder";

// The number of a stored copy's file name ("billede_NNNN.jpg"), 0 for any
// other name.
int own_picture_name_number(const char* name);

// Whether a place number stands for an own picture's slot (occupied or not).
bool is_own_place(int place);
// The slot 0-49 of an own place number, or -1 for any other number.
int own_slot(int place);
// The place number of slot 0-49.
inline int own_place(int slot) { return OWN_PLACE_BASE + slot; }

// Remembers the directory of the stored copies (empty: none, nothing is
// kept; the importer makes it with the first copy) and fills the slots from
// it in number order.
void open_own_pictures(const char* dir);
// The directory handed to open_own_pictures.
const char* own_pictures_dir();
// Takes into free slots the files another copy of the game stored since the
// directory was read; slots in use never change. Before the own best times
// and kept puzzles are rewritten, so their lines for such pictures stay.
void rescan_own_pictures();

// How many slots hold a picture.
int own_picture_count();
// The number of the picture in slot 0-49, 0 when the slot is free.
int own_picture_number(int slot);
// The slot holding picture number n, or -1.
int own_slot_of_number(int number);
// The picture's position 1.. among the kept ones, in slot order (its name
// on the screens is PHRASE_YOUR_PICTURE with it); 0 for a free slot.
int own_picture_ordinal(int slot);

// The path of picture number n's stored copy, into out.
bool own_picture_path(int number, char* out, size_t size);
// A number no stored copy has yet and a free slot for it; false when all
// OWN_PICTURES slots are taken or no number is left.
bool reserve_own_picture(int* number, int* slot);
// Puts a copy just stored into its slot, with its picture when given (then
// the map's small picture needs no decoding).
void add_own_picture(int slot, int number, const unsigned char* rgba);
// Deletes the stored copy of slot 0-49 and frees the slot.
void remove_own_picture(int slot);

// The 960 x 640 RGBA picture of slot 0-49, decoded from its stored copy
// (fresh, free with free()), or null.
unsigned char* decode_own_picture(int slot);
// A 96 x 64 texture of slot 0-49's picture for the map, made on first need,
// at most two each frame; null until then or when it cannot be decoded.
// Made anew on the game's renderer when that is another one than before
// (the textures of the old one went with it).
SDL_Texture* own_picture_thumbnail(int slot);
// Lets the next frame make small pictures again. Called once a frame.
void own_thumbnails_next_frame();

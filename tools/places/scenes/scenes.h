// The 50 place scenes, each composed from the scene library.
#pragma once

#include "lib/kit.h"

namespace places {

// Sets the length of kPlaceScenes. If the table were defined with fewer entries than this, the
// rest would be zero-filled and their paint pointers null.
constexpr int kPlaceCount = 50;

// Pairs a name with the function that draws it. A plain function pointer is enough, since a
// painter gets all it needs through the Scene it is handed and draws into that same object.
struct PlaceScene {
  const char* name;  // the place name as the game shows it
  void (*paint)(Scene& s);
};

// Indexed by place number.
extern const PlaceScene kPlaceScenes[kPlaceCount];

// The number after each declaration is the place number, which is the index into kPlaceScenes. The
// order of the declarations has no effect; the order of the table does.
void paint_nyhavn(Scene& s);  // 0
void paint_lille_havfrue(Scene& s);  // 1
void paint_tivoli(Scene& s);  // 2
void paint_rundetaarn(Scene& s);  // 3
void paint_amalienborg(Scene& s);  // 4
void paint_kronborg(Scene& s);  // 5
void paint_frederiksborg(Scene& s);  // 6
void paint_roskilde(Scene& s);  // 7
void paint_stevns_klint(Scene& s);  // 8
void paint_moens_klint(Scene& s);  // 9
void paint_gudhjem(Scene& s);  // 10
void paint_hammershus(Scene& s);  // 11
void paint_oesterlars(Scene& s);  // 12
// Places 13 to 19 are painted in towns.cpp, which also holds 42, 44 and 49.
void paint_odense(Scene& s);  // 13
void paint_egeskov(Scene& s);  // 14
void paint_aeroeskoebing(Scene& s);  // 15
void paint_gamle_by(Scene& s);  // 16
void paint_jelling(Scene& s);  // 17
void paint_ribe(Scene& s);  // 18
void paint_dybboel(Scene& s);  // 19
void paint_rubjerg_knude(Scene& s);  // 20
void paint_raabjerg_mile(Scene& s);  // 21
void paint_grenen(Scene& s);  // 22
void paint_lindholm_hoeje(Scene& s);  // 23
void paint_vestkysten(Scene& s);  // 24
void paint_oeresundsbroen(Scene& s);  // 25
void paint_storebaeltsbroen(Scene& s);  // 26
void paint_lillebaeltsbro(Scene& s);  // 27
void paint_faroebroerne(Scene& s);  // 28
void paint_limfjordstunnelen(Scene& s);  // 29
void paint_guldborgsundtunnelen(Scene& s);  // 30
void paint_alexandrines_bro(Scene& s);  // 31
void paint_vejlefjordbroen(Scene& s);  // 32
// Places 33 to 38 are painted in north.cpp.
void paint_ilulissat(Scene& s);  // 33
void paint_nuuk(Scene& s);  // 34
void paint_tasiilaq(Scene& s);  // 35
void paint_gasadalur(Scene& s);  // 36
void paint_tinganes(Scene& s);  // 37
void paint_saksun(Scene& s);  // 38
void paint_horns_rev(Scene& s);  // 39
void paint_containerhavn(Scene& s);  // 40
void paint_thyboroen(Scene& s);  // 41
void paint_gaarden(Scene& s);  // 42
void paint_kalundborg(Scene& s);  // 43
void paint_billund(Scene& s);  // 44
void paint_elefantporten(Scene& s);  // 45
void paint_dannebrog(Scene& s);  // 46
void paint_rosenborg(Scene& s);  // 47
void paint_fredensborg(Scene& s);  // 48
void paint_marselisborg(Scene& s);  // 49

}  // namespace places

// The 50 places as the map shows them: where each really lies on the map
// picture and where its marker stands (map units on the 1000 x 736 map).
// The bakers use them to check the geography and for the contact sheet.
#pragma once

struct MapPlace {
    const char* name;
    float map_x, map_y, marker_x, marker_y;
};

constexpr int kMapPlaces = 50;

constexpr MapPlace kPlaces[kMapPlaces] = {
    {"Nyhavn", 610.1f, 491.4f, 654.1f, 511.4f},
    {"Den Lille Havfrue", 611.1f, 488.9f, 645.1f, 458.9f},
    {"Tivoli", 607.6f, 492.6f, 615.6f, 538.6f},
    {"Rundetårn", 608.5f, 491.2f, 594.5f, 451.2f},
    {"Amalienborg", 610.4f, 490.7f, 664.4f, 488.7f},
    {"Kronborg", 613.5f, 420.1f, 613.5f, 420.1f},
    {"Frederiksborg Slot", 577.5f, 440.7f, 577.5f, 440.7f},
    {"Roskilde Domkirke", 553.4f, 498.8f, 553.4f, 498.8f},
    {"Stevns Klint", 594.3f, 568.4f, 594.3f, 568.4f},
    {"Møns Klint", 605.2f, 633.4f, 621.2f, 637.4f},
    {"Gudhjem", 874.9f, 584.5f, 880.9f, 570.5f},
    {"Hammershus", 851.1f, 572.6f, 841.1f, 562.6f},
    {"Østerlars Rundkirke", 873.6f, 595.0f, 883.6f, 609.0f},
    {"H.C. Andersens Odense", 365.2f, 547.5f, 365.2f, 547.5f},
    {"Egeskov Slot", 376.6f, 591.5f, 376.6f, 591.5f},
    {"Ærøskøbing", 368.6f, 648.9f, 368.6f, 648.9f},
    {"Den Gamle By i Aarhus", 343.5f, 396.2f, 343.5f, 396.2f},
    {"Jellingstenene", 257.6f, 476.3f, 257.6f, 476.3f},
    {"Ribe og Vadehavet", 184.4f, 561.4f, 184.4f, 561.4f},
    {"Dybbøl Mølle", 293.8f, 645.7f, 293.8f, 645.7f},
    {"Rubjerg Knude Fyr", 297.1f, 139.9f, 297.1f, 139.9f},
    {"Råbjerg Mile", 367.1f, 98.6f, 359.1f, 104.6f},
    {"Grenen ved Skagen", 393.9f, 81.3f, 399.9f, 75.3f},
    {"Lindholm Høje", 312.3f, 213.7f, 296.3f, 201.7f},
    {"Vestkysten", 113.6f, 427.8f, 119.6f, 427.8f},
    {"Øresundsbroen", 637.9f, 512.3f, 663.9f, 542.3f},
    {"Storebæltsbroen", 433.3f, 559.0f, 433.3f, 559.0f},
    {"Den gamle Lillebæltsbro", 292.6f, 523.3f, 292.6f, 523.3f},
    {"Farøbroerne", 541.1f, 636.6f, 525.1f, 640.6f},
    {"Limfjordstunnelen", 317.4f, 217.1f, 333.4f, 227.1f},
    {"Guldborgsundtunnelen", 525.6f, 668.4f, 525.6f, 668.4f},
    {"Dronning Alexandrines Bro", 566.7f, 631.6f, 568.7f, 615.6f},
    {"Vejlefjordbroen", 277.6f, 487.5f, 277.6f, 487.5f},
    {"Ilulissat Isfjord", 827.0f, 254.5f, 827.0f, 254.5f},
    {"Nuuk", 821.4f, 306.6f, 821.4f, 306.6f},
    {"Tasiilaq", 867.2f, 291.6f, 867.2f, 291.6f},
    {"Gásadalur og Múlafossur", 878.4f, 437.3f, 872.4f, 437.3f},
    {"Tinganes i Tórshavn", 906.7f, 446.5f, 914.7f, 452.5f},
    {"Saksun", 889.1f, 424.5f, 893.1f, 418.5f},
    {"Havvindmøllerne ved Horns Rev", 88.6f, 521.3f, 88.6f, 521.3f},
    {"Containerhavnen i Aarhus", 348.8f, 398.0f, 370.8f, 406.0f},
    {"Fiskerihavnen i Thyborøn", 123.1f, 288.6f, 123.1f, 288.6f},
    {"Gården med kornmark og køer", 244.3f, 368.2f, 244.3f, 368.2f},
    {"Kalundborg", 443.3f, 491.4f, 443.3f, 491.4f},
    {"Byggeklodser i Billund", 223.2f, 481.5f, 223.2f, 481.5f},
    {"Elefantporten", 603.4f, 494.2f, 563.4f, 520.2f},
    {"Kongeskibet Dannebrog", 629.0f, 459.6f, 629.0f, 459.6f},
    {"Rosenborg Slot og kronjuvelerne", 608.6f, 490.3f, 562.6f, 476.3f},
    {"Fredensborg Slot", 588.9f, 432.8f, 598.9f, 426.8f},
    {"Marselisborg Slot", 344.9f, 402.0f, 328.9f, 420.0f},
};

// A flight chosen on the command line, stored as the menu's Fly button would store it.
#pragma once

#include <string_view>

#include "app/CommandLine.h"

namespace pp {

class Store;

// Runs the first-run values (when this is the first run) and the menu's start-up flags, opens
// the chosen drone, map and level so the menu would allow them, stores the choices, counts the
// Fly press, and returns the scene to start: the map's.
int ApplyChosenFlight(Store& store, const FlightChoice& choice, std::string_view deviceLanguage);

}  // namespace pp

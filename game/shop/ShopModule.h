#pragma once

// Registers the types of game/shop. Called once, by RegisterGame() or a test program's start-up.
void RegisterShopModule();

#pragma once

// Registers the types of game/sdk.
void RegisterSdkModule();

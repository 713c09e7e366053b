#pragma once

#include <string>

#include "app/CommandLine.h"

// Gives the screen the picture's size (--width, --height), before the scene is built: its screens and the
// touch pad read the size when they are made.
void SizeScreenshot();

// Runs the loaded scene for the asked frames (two unless told) in an off-screen OpenGL context and saves the
// last frame as a PNG. Returns the exit code.
int RunScreenshot(const CommandLine& options, const std::string& file);

// Runs the loaded scene in a window until it is closed, the game quits or the asked length ends. False, with
// nothing run, when no window can be opened (no display): the caller runs headless instead.
bool RunWindow(const CommandLine& options);

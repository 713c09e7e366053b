#pragma once

// A scene that shows what the renderer draws: a curved road under the sky and fog, a lit box car with glowing
// lights, and a panel with a button and a Chinese label. Built in code; `--scene Demo` selects it.
void BuildDemoScene();
